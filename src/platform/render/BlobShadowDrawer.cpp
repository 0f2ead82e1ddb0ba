#include "platform/render/BlobShadowDrawer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/BlobShadow.h"

namespace af {

namespace {

// A unit quad on the ground, scaled and placed per shadow; the disc and its soft rim are made in
// the fragment stage from the quad's local coordinates.
constexpr const char* kShadowVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aShadow;  // centre x, centre z, radius, opacity
uniform mat4 uViewProjection;
uniform float uGround;
out vec2 vLocal;
out float vOpacity;
void main() {
  vLocal = aCorner;
  vOpacity = aShadow.w;
  vec3 world = vec3(aShadow.x + aCorner.x * aShadow.z, uGround, aShadow.y + aCorner.y * aShadow.z);
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

constexpr const char* kShadowFragment = R"(#version 300 es
precision mediump float;
in vec2 vLocal;
in float vOpacity;
out vec4 fragColor;
void main() {
  float d = length(vLocal);
  // The opacity fades to nought at the rim, and a nought leaves the ground as it was: no discard,
  // which would only cost the software rasteriser a mask per pixel.
  fragColor = vec4(0.0, 0.0, 0.0, vOpacity * (1.0 - smoothstep(0.35, 1.0, d)));
}
)";

constexpr float kCorners[8] = {-1.f, -1.f, 1.f, -1.f, 1.f, 1.f, -1.f, 1.f};
// Lifted a little over the ground so that the disc wins the depth test against the ground itself and
// the flat things lying on it (paths, blankets: a few centimetres thick).
constexpr float kLift = 0.05f;

}  // namespace

bool BlobShadowDrawer::Ensure() {
  if (!tried_) {
    tried_ = true;
    if (!program_.Build("blob shadow", kShadowVertex, kShadowFragment)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &quadVbo_);
    glGenBuffers(1, &instanceVbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(kCorners), kCorners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glVertexAttribDivisor(1, 1);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
  }
  return program_.Valid() && vao_;
}

void BlobShadowDrawer::Draw(const RenderView& view, DrawStats& stats) {
  instances_.clear();
  const float ground = BlobShadow::GroundHeight();
  for (const BlobShadow* shadow : World::Get().FindObjectsOfType<BlobShadow>()) {
    if (!shadow->Enabled() || shadow->Opacity <= 0.f || shadow->Radius <= 0.f) continue;
    const glm::mat4& model = shadow->GetTransform().LocalToWorldMatrix();
    const float scale = std::max(glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[2])));
    const float radius = shadow->Radius * scale;
    const Vector3 centre(model[3].x, ground, model[3].z);
    if (!view.SphereVisible(centre, radius)) continue;
    instances_.insert(instances_.end(), {centre.x, centre.z, radius, std::min(shadow->Opacity, 1.f)});
  }
  if (instances_.empty() || !Ensure()) return;
  const auto count = static_cast<GLsizei>(instances_.size() / 4);
  glUseProgram(program_.Id());
  glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(view.ViewProjection));
  glUniform1f(program_.Uniform("uGround"), ground + kLift);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  // Seen from below the ground the disc is hidden anyway; either winding is drawn.
  glDisable(GL_CULL_FACE);
  // The disc is black: the ground is only darkened by its opacity (no source term to blend), and
  // the picture's alpha stays as it is.
  glEnable(GL_BLEND);
  glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(float)), nullptr,
               GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances_.size() * sizeof(float)),
                  instances_.data());
  glBindVertexArray(vao_);
  glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, count);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glDisable(GL_BLEND);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  ++stats.DrawCalls;
  stats.Shadows += count;
}

void BlobShadowDrawer::Release() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (quadVbo_) glDeleteBuffers(1, &quadVbo_);
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
  vao_ = quadVbo_ = instanceVbo_ = 0;
  program_.Release();
  tried_ = false;
}

}  // namespace af
