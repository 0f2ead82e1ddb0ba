/*
 * Draws each visible particle system as one instanced, alpha-blended draw. Collect rebuilds the
 * batch list for the frame, and DrawBatch takes an index into that list, so the systems it points
 * to must stay alive until the last batch is drawn. The first draw builds the program, buffers and
 * vertex arrays through Ensure, and they stay until Release. DrawBatch sorts and packs particles
 * on the CPU into scratch vectors it reuses, then refills one instance buffer that the quad and
 * cube vertex arrays share.
 */
#include "platform/render/ParticleDrawer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"

namespace af {

namespace {

// Per instance: centre, size (x, y, z), colour, rotation (a quaternion for cubes; the screen-plane
// angle in its x for billboards).
constexpr const char* kParticleVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 iCentre;
layout(location = 3) in vec3 iSize;
layout(location = 4) in vec4 iColor;
layout(location = 5) in vec4 iRotation;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uBillboard;
out vec4 vColor;
out vec2 vLocal;
vec3 Rotate(vec4 q, vec3 v) {
  return v + 2.0 * cross(q.xyz, cross(q.xyz, v) + q.w * v);
}
void main() {
  vec3 world;
  if (uBillboard > 0.5) {
    float c = cos(iRotation.x);
    float s = sin(iRotation.x);
    vec2 corner = vec2(c * aPosition.x - s * aPosition.y, s * aPosition.x + c * aPosition.y) * iSize.x;
    world = iCentre + uRight * corner.x + uUp * corner.y;
    vColor = iColor;
  } else {
    world = iCentre + Rotate(iRotation, aPosition * iSize);
    vec3 n = Rotate(iRotation, aNormal);
    // Both sides of a thin slip catch the light, so tumbling confetti flickers rather than blackens.
    vec3 light = uAmbient + uLightColor * abs(dot(n, uToLight));
    vColor = vec4(iColor.rgb * min(light, vec3(1.0)), iColor.a);
  }
  vLocal = aPosition.xy * 2.0;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// vLocal runs from -1 to 1 across a quad, so its length is 0 at the centre and 1 at the middle of
// an edge. A round particle is solid out to 0.6, has half its alpha at 0.8 and is gone at 1, which
// cuts off the corners.
constexpr const char* kParticleFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in vec2 vLocal;
uniform float uRound;
out vec4 fragColor;
void main() {
  float a = vColor.a;
  if (uRound > 0.5) a *= 1.0 - smoothstep(0.6, 1.0, length(vLocal));
  if (a <= 0.002) discard;
  fragColor = vec4(vColor.rgb, a);
}
)";

// Three floats of centre, three of size, four of colour and four of rotation. The sizes in
// SetUpInstanceAttributes, the values packed in DrawBatch and shader locations 2 to 5 must all
// change together with this.
constexpr int kInstanceFloats = 14;
// Corners go round the square because they are drawn as a triangle fan. The side is 1, so the
// instance size is the full width.
constexpr float kQuad[24] = {-0.5f, -0.5f, 0, 0, 0, 1, 0.5f,  -0.5f, 0, 0, 0, 1,
                             0.5f,  0.5f,  0, 0, 0, 1, -0.5f, 0.5f,  0, 0, 0, 1};

// The layout is recorded in whichever vertex array is bound, so the caller binds one first.
// Offsets come out as 0, 12, 24 and 40 bytes in a stride of 56.
void SetUpInstanceAttributes(unsigned instanceVbo) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  const GLsizei stride = kInstanceFloats * sizeof(float);
  const int sizes[4] = {3, 3, 4, 4};
  size_t offset = 0;
  for (int i = 0; i < 4; ++i) {
    const GLuint location = 2 + i;
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, sizes[i], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    // A divisor of 1 advances the attribute once per instance, so all corners of a particle read
    // the same values.
    glVertexAttribDivisor(location, 1);
    offset += static_cast<size_t>(sizes[i]) * sizeof(float);
  }
}

// Six floats per vertex, position then normal. glVertexAttribPointer captures the buffer bound at
// that moment, so the bind has to come first.
void SetUpVertexAttributes(unsigned vbo) {
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                        reinterpret_cast<void*>(3 * sizeof(float)));
}

}  // namespace

// A failed program build is remembered in tried_, so it is not compiled again for every batch;
// only Release allows another attempt.
bool ParticleDrawer::Ensure() {
  if (tried_) return program_.Valid() && quadVao_;
  tried_ = true;
  if (!program_.Build("particles", kParticleVertex, kParticleFragment)) return false;
  glGenBuffers(1, &instanceVbo_);
  glGenBuffers(1, &quadVbo_);
  glGenBuffers(1, &cubeVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(kQuad), kQuad, GL_STATIC_DRAW);
  // The unit cube as plain triangles (no index buffer): 36 corners with their face normals.
  const Mesh box = Mesh::Box(Vector3(1.f));
  std::vector<float> cube;
  for (uint32_t index : box.Indices) {
    const Vector3& p = box.Positions[index];
    const Vector3& n = box.Normals[index];
    cube.insert(cube.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
  }
  cubeVertices_ = static_cast<int>(box.Indices.size());
  glBindBuffer(GL_ARRAY_BUFFER, cubeVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cube.size() * sizeof(float)), cube.data(),
               GL_STATIC_DRAW);
  glGenVertexArrays(1, &quadVao_);
  glBindVertexArray(quadVao_);
  SetUpVertexAttributes(quadVbo_);
  SetUpInstanceAttributes(instanceVbo_);
  glGenVertexArrays(1, &cubeVao_);
  glBindVertexArray(cubeVao_);
  SetUpVertexAttributes(cubeVbo_);
  SetUpInstanceAttributes(instanceVbo_);
  // With no vertex array bound, later attribute calls elsewhere cannot alter the cube's layout.
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return true;
}

void ParticleDrawer::Collect(const RenderView& view) {
  batches_.clear();
  for (const ParticleSystem* system : World::Get().FindObjectsOfType<ParticleSystem>()) {
    if (!system->Enabled() || system->ParticleCount() == 0) continue;
    // The bounds of the living particles, in world space.
    const bool local = system->Settings.Space == SimulationSpace::Local;
    const Transform& t = system->GetTransform();
    // The inverted start values let the first particle set both corners; systems without particles
    // were skipped above.
    Vector3 lo(1e30f), hi(-1e30f);
    float largest = 0.f;
    for (const ParticleSystem::Particle& p : system->Particles()) {
      const Vector3 world = local ? t.TransformPoint(p.Position) : p.Position;
      lo = glm::min(lo, world);
      hi = glm::max(hi, world);
      largest = std::max(largest, p.Size);
    }
    const Vector3 centre = 0.5f * (lo + hi);
    // The box encloses only particle centres, hence the margin for their size. A 3 by 4 flat box
    // has a diagonal of 5, so with a largest size of 0.2 the radius is 2.5 + 0.4 = 2.9.
    const float radius = 0.5f * glm::length(hi - lo) + largest * 2.f;
    if (!view.SphereVisible(centre, radius)) continue;
    batches_.push_back({system, view.Depth(centre)});
  }
  // Stable, so systems at equal depth keep the order in which they were found.
  std::stable_sort(batches_.begin(), batches_.end(),
                   [](const Batch& a, const Batch& b) { return a.depth > b.depth; });
}

// An index out of range or a failed Ensure draws nothing and leaves the statistics unchanged.
void ParticleDrawer::DrawBatch(const RenderView& view, int batch, DrawStats& stats) {
  if (batch < 0 || batch >= BatchCount() || !Ensure()) return;
  const ParticleSystem& system = *batches_[static_cast<size_t>(batch)].system;
  const ParticleSettings& s = system.Settings;
  const bool local = s.Space == SimulationSpace::Local;
  const Transform& t = system.GetTransform();
  // A particle has a single size factor, so a local system uses its object's largest axis: a scale
  // of (1, 2, 1) doubles the particle in every direction, while its position goes through the full
  // transform.
  const float scale = local ? std::max({t.LossyScale().x, t.LossyScale().y, t.LossyScale().z}) : 1.f;
  const Quaternion turn = local ? t.Rotation() : Quaternion(1.f, 0.f, 0.f, 0.f);
  const auto& particles = system.Particles();
  // Far particles first, so the near ones blend over them.
  order_.clear();
  for (size_t i = 0; i < particles.size(); ++i) {
    const Vector3 world = local ? t.TransformPoint(particles[i].Position) : particles[i].Position;
    order_.push_back({view.Depth(world), static_cast<int>(i)});
  }
  // Sorts small depth and index pairs, leaving the system's own particles in place.
  std::sort(order_.begin(), order_.end(), [](const Sorted& a, const Sorted& b) { return a.depth > b.depth; });
  const bool billboard = s.Shape == ParticleShape::Billboard;
  instances_.resize(order_.size() * kInstanceFloats);
  float* out = instances_.data();
  for (const Sorted& sorted : order_) {
    const ParticleSystem::Particle& p = particles[static_cast<size_t>(sorted.index)];
    const Vector3 world = local ? t.TransformPoint(p.Position) : p.Position;
    const float size = system.SizeOf(p) * scale;
    const Vector3 extent = billboard ? Vector3(size) : s.CubeScale * size;
    const Color c = system.ColorOf(p);
    // The particle's own rotation applies first and the object's second, so a local cube tumbles
    // in the object's axes.
    const Quaternion q = turn * p.Rotation;
    // The order must match the attribute layout. For billboards the shader reads only the first
    // rotation slot, which then holds the angle in radians.
    const float values[kInstanceFloats] = {world.x,
                                           world.y,
                                           world.z,
                                           extent.x,
                                           extent.y,
                                           extent.z,
                                           c.r,
                                           c.g,
                                           c.b,
                                           c.a,
                                           billboard ? p.Angle : q.x,
                                           q.y,
                                           q.z,
                                           q.w};
    std::copy(values, values + kInstanceFloats, out);
    out += kInstanceFloats;
  }
  glUseProgram(program_.Id());
  glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(view.ViewProjection));
  glUniform3f(program_.Uniform("uRight"), view.Right.x, view.Right.y, view.Right.z);
  glUniform3f(program_.Uniform("uUp"), view.Up.x, view.Up.y, view.Up.z);
  glUniform3f(program_.Uniform("uToLight"), view.ToLight.x, view.ToLight.y, view.ToLight.z);
  const Lighting& light = view.Light;
  glUniform3f(program_.Uniform("uLightColor"), light.LightColor.r, light.LightColor.g, light.LightColor.b);
  glUniform3f(program_.Uniform("uAmbient"), light.Ambient.r, light.Ambient.g, light.Ambient.b);
  glUniform1f(program_.Uniform("uBillboard"), billboard ? 1.f : 0.f);
  glUniform1f(program_.Uniform("uRound"), billboard && s.Round ? 1.f : 0.f);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // The depth test still hides particles behind opaque geometry, but they write no depth, so they
  // cannot block see-through things drawn later.
  glDepthMask(GL_FALSE);
  // Without depth writes a cube's far faces, drawn after its near ones, would paint over them. A
  // closed box shows exactly the faces that look at the camera, so the far ones are culled; as for
  // meshes, the camera's mirror shows the near faces clockwise. A billboard has one face.
  if (billboard) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
  }
  glEnable(GL_BLEND);
  // Alpha has its own factors so that blending does not lower the target's alpha: 0.5 over an
  // opaque 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // Every batch refills this one buffer. Reallocating it with no data first lets the driver supply
  // new storage instead of waiting for an earlier draw that still reads the old contents.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(float)), nullptr,
               GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances_.size() * sizeof(float)),
                  instances_.data());
  const auto count = static_cast<GLsizei>(order_.size());
  if (billboard) {
    glBindVertexArray(quadVao_);
    glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, count);
  } else {
    glBindVertexArray(cubeVao_);
    glDrawArraysInstanced(GL_TRIANGLES, 0, cubeVertices_, count);
  }
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  // Depth writes must come back on, since both later opaque draws and a depth clear obey the mask.
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  ++stats.DrawCalls;
  ++stats.TransparentDraws;
  stats.Particles += count;
}

// Needs the GL context to be current. Zeroing the names keeps a second call from deleting them
// again, and resetting tried_ lets the next draw rebuild everything.
void ParticleDrawer::Release() {
  if (quadVao_) glDeleteVertexArrays(1, &quadVao_);
  if (cubeVao_) glDeleteVertexArrays(1, &cubeVao_);
  for (unsigned* b : {&quadVbo_, &cubeVbo_, &instanceVbo_})
    if (*b) glDeleteBuffers(1, b);
  quadVao_ = cubeVao_ = quadVbo_ = cubeVbo_ = instanceVbo_ = 0;
  program_.Release();
  tried_ = false;
}

}  // namespace af
