#include "platform/render/UiDrawer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/RenderTargets.h"
#include "platform/render/ShaderProgram.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/SpriteCache.h"
#include "platform/ui/UiDrawList.h"

namespace af {

namespace {

const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
layout(location = 4) in vec4 aShape;   // local x, y, half width, half height
layout(location = 5) in vec3 aParams;  // radius, outline width, mode (read on the CPU side)
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
out vec4 vShape;
out vec2 vParams;
void main() {
  vUv = aUv;
  vColor = aColor;
  vOutline = aOutline;
  vShape = aShape;
  vParams = aParams.xy;
  gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// One fragment program per kind of quad: its shape (rounded box, circle or none) and what it reads
// from its texture (nothing, colour or coverage) are fixed when the program is built. A software
// rasteriser runs every branch of a shader for every pixel, so a program that decided per pixel
// would sample its texture twice and work out a shape even for a plain untextured rectangle.
// Shapes are by signed distance in pixels: the edge is anti-aliased over one pixel, and an outline
// is the band of the given width inside the edge.
const char* kFragmentBody = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
in vec4 vShape;
in vec2 vParams;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec4 fill = vColor;
#if TEXEL == 1
  fill *= texture(uTexture, vUv);
#elif TEXEL == 2
  fill.a *= texture(uTexture, vUv).r;
#endif
#if SHAPE == 3
  fragColor = fill;
#else
  vec2 p = vShape.xy;
  vec2 half_ = vShape.zw;
#if SHAPE == 1
  float d = length(p) - min(half_.x, half_.y);
#else
  float r = vParams.x;
  vec2 q = abs(p) - half_ + vec2(r);
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
#endif
  float inside = clamp(0.5 - d, 0.0, 1.0);
  vec4 color = fill;
  if (vParams.y > 0.0) {
    float inner = clamp(0.5 - (d + vParams.y), 0.0, 1.0);
    color = mix(vOutline, fill, inner);
  }
  fragColor = vec4(color.rgb, color.a * inside);
#endif
}
)";

constexpr int kModes = 12;  // shape + 4 * texel kind

// A quad's mode as drawn: shapes other than the circle and the plain quad are rounded boxes, and a
// texel kind we do not know reads nothing.
int ModeOf(const UiVertex& corner) {
  const int mode = static_cast<int>(corner.mode);
  int shape = mode % 4, texel = mode / 4;
  if (shape != static_cast<int>(UiShape::Circle) && shape != static_cast<int>(UiShape::Plain))
    shape = static_cast<int>(UiShape::Rounded);
  if (texel < 0 || texel > static_cast<int>(UiTexel::Coverage)) texel = static_cast<int>(UiTexel::None);
  return shape + 4 * texel;
}

}  // namespace

struct UiDrawer::Gl {
  // By mode, built when a frame first draws a quad of that mode.
  std::array<ShaderProgram, kModes> programs;
  std::array<bool, kModes> tried{};
  GLuint vao = 0, vbo = 0, ibo = 0;
  int indexQuads = 0;
  GLuint white = 0;
  GLuint atlas = 0;
  uint64_t atlasVersion = 0;
  int atlasWidth = 0, atlasHeight = 0;
  std::vector<GLuint> sprites;  // by sprite id; 0 until uploaded
};

UiDrawer::UiDrawer() : list_(std::make_unique<UiDrawList>()) {}
UiDrawer::~UiDrawer() = default;

bool UiDrawer::Prepare() {
  if (gl_) return true;
  gl_ = std::make_unique<Gl>();
  glGenVertexArrays(1, &gl_->vao);
  glGenBuffers(1, &gl_->vbo);
  glGenBuffers(1, &gl_->ibo);
  glBindVertexArray(gl_->vao);
  glBindBuffer(GL_ARRAY_BUFFER, gl_->vbo);
  const GLsizei stride = sizeof(UiVertex);
  auto attrib = [&](GLuint index, GLint size, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
  };
  attrib(0, 2, offsetof(UiVertex, x));
  attrib(1, 2, offsetof(UiVertex, u));
  attrib(2, 4, offsetof(UiVertex, r));
  attrib(3, 4, offsetof(UiVertex, or_));
  attrib(4, 4, offsetof(UiVertex, lx));
  attrib(5, 3, offsetof(UiVertex, radius));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl_->ibo);
  glBindVertexArray(0);

  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &gl_->white);
  glBindTexture(GL_TEXTURE_2D, gl_->white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return true;
}

const ShaderProgram* UiDrawer::ProgramFor(int mode) {
  ShaderProgram& program = gl_->programs[static_cast<size_t>(mode)];
  // A program that fails to build is not tried again every frame; its quads are left out.
  if (!gl_->tried[static_cast<size_t>(mode)]) {
    gl_->tried[static_cast<size_t>(mode)] = true;
    const std::string source = "#version 300 es\n#define SHAPE " + std::to_string(mode % 4) +
                               "\n#define TEXEL " + std::to_string(mode / 4) + "\n" + kFragmentBody;
    program.Build("ui mode " + std::to_string(mode), kVertex, source.c_str());
  }
  return program.Valid() ? &program : nullptr;
}

unsigned UiDrawer::TextureFor(int key) {
  if (key == UiDrawList::kGlyphTexture) {
    const GlyphAtlas& atlas = FontLibrary::Get().Atlas();
    if (!gl_->atlas) {
      glGenTextures(1, &gl_->atlas);
      glBindTexture(GL_TEXTURE_2D, gl_->atlas);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glBindTexture(GL_TEXTURE_2D, gl_->atlas);
    if (gl_->atlasVersion != atlas.Version()) {
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      if (gl_->atlasWidth != atlas.Width() || gl_->atlasHeight != atlas.Height()) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.Width(), atlas.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     atlas.Pixels().data());
        gl_->atlasWidth = atlas.Width();
        gl_->atlasHeight = atlas.Height();
      } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas.Width(), atlas.Height(), GL_RED, GL_UNSIGNED_BYTE,
                        atlas.Pixels().data());
      }
      gl_->atlasVersion = atlas.Version();
    }
    return gl_->atlas;
  }
  if (key >= UiDrawList::kFirstRenderTarget) {
    const unsigned picture = targets_ ? targets_->ColorTexture(key - UiDrawList::kFirstRenderTarget) : 0;
    return picture ? picture : gl_->white;
  }
  if (key >= UiDrawList::kFirstSprite) {
    const int id = key - UiDrawList::kFirstSprite;
    if (id >= static_cast<int>(gl_->sprites.size())) gl_->sprites.resize(id + 1, 0);
    if (!gl_->sprites[id]) {
      SpriteCache::Entry* e = SpriteCache::Get(id);
      if (!e || e->pixels.empty()) return gl_->white;
      glGenTextures(1, &gl_->sprites[id]);
      glBindTexture(GL_TEXTURE_2D, gl_->sprites[id]);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      // Pictures start at the top row and so do our uvs (v grows downward on screen).
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, e->width, e->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   e->pixels.data());
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      e->pixels.clear();
      e->pixels.shrink_to_fit();
    }
    return gl_->sprites[id];
  }
  return gl_->white;
}

int UiDrawer::LastCoveringQuad(const UiDrawList& list) {
  const auto& v = list.vertices;
  const float w = static_cast<float>(list.width), h = static_cast<float>(list.height);
  // A plain, untextured quad of full alpha replaces what lies under it outright (its colour blends
  // in at alpha 1); one that reaches past every edge of the screen, unclipped, hides everything.
  const float plain = static_cast<float>(UiShape::Plain);
  for (auto b = list.batches.rbegin(); b != list.batches.rend(); ++b) {
    const bool clipCovers =
        !b->clipped || (b->clipX <= 0 && b->clipY <= 0 && b->clipX + b->clipWidth >= list.width &&
                        b->clipY + b->clipHeight >= list.height);
    if (!clipCovers) continue;
    for (int q = b->firstQuad + b->quadCount - 1; q >= b->firstQuad; --q) {
      const UiVertex* c = &v[static_cast<size_t>(q) * 4];
      if (c[0].mode != plain || c[0].a < 1.f) continue;
      float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
      for (int k = 1; k < 4; ++k) {
        x0 = std::min(x0, c[k].x), x1 = std::max(x1, c[k].x);
        y0 = std::min(y0, c[k].y), y1 = std::max(y1, c[k].y);
      }
      if (x0 <= 0.f && y0 <= 0.f && x1 >= w && y1 >= h) return q;
    }
  }
  return -1;
}

void UiDrawer::Build(int width, int height) {
  BuildUiDrawList(*list_, width, height);
  cover_ = LastCoveringQuad(*list_);
}

void UiDrawer::Draw() {
  lastQuads_ = lastCalls_ = 0;
  if (list_->batches.empty() || !Prepare()) return;
  UiDrawList& list = *list_;
  const int width = list.width, height = list.height;
  const int first = std::max(cover_, 0);
  const int quads = list.QuadCount();

  glBindVertexArray(gl_->vao);
  glBindBuffer(GL_ARRAY_BUFFER, gl_->vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)),
               list.vertices.data(), GL_STREAM_DRAW);
  if (quads > gl_->indexQuads) {
    // One shared index buffer of quads, regrown only when a frame needs more.
    std::vector<GLuint> indices;
    const int count = std::max(quads, 1024);
    indices.reserve(static_cast<size_t>(count) * 6);
    for (int q = 0; q < count; ++q) {
      const GLuint b = static_cast<GLuint>(q) * 4;
      for (GLuint i : {b, b + 1, b + 2, b, b + 2, b + 3}) indices.push_back(i);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl_->ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    gl_->indexQuads = count;
  }

  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // The colour blends over; the frame's alpha gathers coverage, so a read-back frame stays opaque.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  int modeInUse = -1;
  std::array<bool, kModes> set{};  // whose uniforms this frame has set

  for (const UiBatch& b : list.batches) {
    // Whatever lies under the covering layer would be painted over: it is not drawn.
    const int from = std::max(b.firstQuad, first);
    const int count = b.firstQuad + b.quadCount - from;
    if (count <= 0) continue;
    if (b.clipped) {
      if (b.clipWidth <= 0 || b.clipHeight <= 0) continue;
      glEnable(GL_SCISSOR_TEST);
      glScissor(b.clipX, b.clipY, b.clipWidth, b.clipHeight);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    const GLuint texture = TextureFor(b.texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Runs of quads of one mode, in the list's order, each with its own program.
    for (int run = from, end = from + count; run < end;) {
      const int mode = ModeOf(list.vertices[static_cast<size_t>(run) * 4]);
      int next = run + 1;
      while (next < end && ModeOf(list.vertices[static_cast<size_t>(next) * 4]) == mode) ++next;
      const ShaderProgram* program = ProgramFor(mode);
      if (!program) {
        run = next;
        continue;
      }
      if (mode != modeInUse) {
        glUseProgram(program->Id());
        modeInUse = mode;
        if (!set[static_cast<size_t>(mode)]) {
          set[static_cast<size_t>(mode)] = true;
          glUniform2f(program->Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
          glUniform1i(program->Uniform("uTexture"), 0);
        }
      }
      glDrawElements(GL_TRIANGLES, (next - run) * 6, GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(static_cast<size_t>(run) * 6 * sizeof(GLuint)));
      ++lastCalls_;
      run = next;
    }
  }
  lastQuads_ = quads - first;
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

void UiDrawer::Release() {
  if (!gl_) return;
  for (ShaderProgram& program : gl_->programs) program.Release();
  if (gl_->vbo) glDeleteBuffers(1, &gl_->vbo);
  if (gl_->ibo) glDeleteBuffers(1, &gl_->ibo);
  if (gl_->vao) glDeleteVertexArrays(1, &gl_->vao);
  if (gl_->white) glDeleteTextures(1, &gl_->white);
  if (gl_->atlas) glDeleteTextures(1, &gl_->atlas);
  for (GLuint t : gl_->sprites)
    if (t) glDeleteTextures(1, &t);
  gl_.reset();
}

}  // namespace af
