#include "platform/render/MeshDrawer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace af {

namespace {

// Lambert per vertex is enough for flat-shaded faces: every corner of a face has the same normal.
constexpr const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aTint;
uniform mat4 uViewProjection;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uLit;
out vec4 vColor;
void main() {
  gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0));
  vec3 n = normalize(transpose(inverse(mat3(aModel))) * aNormal);
  vec3 light = uAmbient + uLightColor * max(dot(n, uToLight), 0.0);
  vec4 base = aColor * aTint;
  vColor = vec4(base.rgb * mix(vec3(1.0), light, uLit), base.a);
}
)";

constexpr const char* kLitFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// The six clip planes of a view-projection matrix, each as (normal, distance) with the inside positive.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
  const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  std::array<glm::vec4, 6> planes = {row3 + row0, row3 - row0, row3 + row1,
                                     row3 - row1, row3 + row2, row3 - row2};
  for (glm::vec4& plane : planes) plane /= glm::length(glm::vec3(plane));
  return planes;
}

bool SphereVisible(const std::array<glm::vec4, 6>& planes, const Vector3& centre, float radius) {
  for (const glm::vec4& plane : planes)
    if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
  return true;
}

constexpr int kVertexFloats = 10;    // position, normal, colour
constexpr int kInstanceFloats = 20;  // model matrix, tint

}  // namespace

MeshDrawer::~MeshDrawer() = default;

void MeshDrawer::Release() {
  for (auto& [key, gpu] : meshes_) DeleteGpu(gpu);
  meshes_.clear();
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
  instanceVbo_ = 0;
  program_.Release();
  programTried_ = false;
}

bool MeshDrawer::EnsureProgram() {
  // Built once: a program that fails to build is not retried every frame, its error is logged once.
  if (!programTried_) {
    programTried_ = true;
    program_.Build("lit vertex colour", kLitVertex, kLitFragment);
  }
  return program_.Valid();
}

void MeshDrawer::DeleteGpu(GpuMesh& gpu) {
  if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
  if (gpu.vbo) glDeleteBuffers(1, &gpu.vbo);
  if (gpu.ebo) glDeleteBuffers(1, &gpu.ebo);
  gpu.vao = gpu.vbo = gpu.ebo = 0;
}

void MeshDrawer::DropExpired() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) {
      DeleteGpu(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

MeshDrawer::GpuMesh* MeshDrawer::Upload(const std::shared_ptr<Mesh>& mesh) {
  GpuMesh& gpu = meshes_[mesh.get()];
  // A freed mesh's address may be reused by a new one: the weak owner tells them apart.
  if (gpu.owner.lock() != mesh) {
    DeleteGpu(gpu);
    gpu = GpuMesh{};
    gpu.owner = mesh;
  }
  if (gpu.version == mesh->Version() && gpu.vao) return &gpu;

  const int n = mesh->VertexCount();
  std::vector<float> vertices(static_cast<size_t>(n) * kVertexFloats);
  for (int i = 0; i < n; ++i) {
    float* v = &vertices[static_cast<size_t>(i) * kVertexFloats];
    const Vector3 p = mesh->Positions[i];
    const Vector3 nrm = i < static_cast<int>(mesh->Normals.size()) ? mesh->Normals[i] : Vector3(0, 1, 0);
    const Color c = i < static_cast<int>(mesh->Colors.size()) ? mesh->Colors[i] : Color(1, 1, 1, 1);
    v[0] = p.x, v[1] = p.y, v[2] = p.z;
    v[3] = nrm.x, v[4] = nrm.y, v[5] = nrm.z;
    v[6] = c.r, v[7] = c.g, v[8] = c.b, v[9] = c.a;
  }
  // Indices past the end would read outside the buffer on some drivers; such a mesh is not drawn.
  for (uint32_t index : mesh->Indices) {
    if (index >= static_cast<uint32_t>(n)) {
      Log::Error("mesh has an index past its vertices; it is not drawn");
      gpu.version = mesh->Version();
      gpu.indexCount = 0;
      return &gpu;
    }
  }

  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ebo);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    const GLsizei stride = kVertexFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    // Every mesh reads its instances from the one shared instance buffer.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const GLsizei istride = kInstanceFloats * sizeof(float);
    for (int column = 0; column < 5; ++column) {
      const GLuint location = 3 + column;
      glEnableVertexAttribArray(location);
      glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, istride,
                            reinterpret_cast<void*>(static_cast<size_t>(column) * 4 * sizeof(float)));
      glVertexAttribDivisor(location, 1);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
  } else {
    glBindVertexArray(gpu.vao);
  }
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
               GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->Indices.size() * sizeof(uint32_t)),
               mesh->Indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  gpu.version = mesh->Version();
  gpu.indexCount = mesh->IndexCount();
  gpu.radius = 0.f;
  for (const Vector3& p : mesh->Positions) gpu.radius = std::max(gpu.radius, glm::length(p));
  return &gpu;
}

DrawStats MeshDrawer::Draw(const Camera& camera, float aspect, const Lighting& lighting) {
  DrawStats stats;
  DropExpired();

  // Groups in order of first appearance, so the draw order follows the world's object order.
  struct Group {
    std::shared_ptr<Mesh> mesh;
    const Material* material;
    std::vector<MeshRenderer*> renderers;
  };
  std::vector<Group> groups;
  std::unordered_map<const Mesh*, std::vector<std::pair<const Material*, size_t>>> index;
  for (MeshRenderer* r : World::Get().FindObjectsOfType<MeshRenderer>()) {
    if (!r->CanDraw()) continue;
    auto& slots = index[r->MeshPtr.get()];
    size_t slot = groups.size();
    for (const auto& [material, at] : slots)
      if (material == r->MaterialPtr.get()) slot = at;
    if (slot == groups.size()) {
      slots.emplace_back(r->MaterialPtr.get(), slot);
      groups.push_back(Group{r->MeshPtr, r->MaterialPtr.get(), {}});
    }
    groups[slot].renderers.push_back(r);
  }
  if (groups.empty() || !EnsureProgram()) return stats;
  if (!instanceVbo_) glGenBuffers(1, &instanceVbo_);

  const glm::mat4 viewProjection = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
  const std::array<glm::vec4, 6> planes = FrustumPlanes(viewProjection);
  Vector3 toLight = -lighting.Direction;
  toLight = glm::length(toLight) > 0.f ? glm::normalize(toLight) : Vector3(0, 1, 0);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The camera's mirror turns outward counter-clockwise faces clockwise on screen.
  glFrontFace(GL_CW);
  glUseProgram(program_.Id());
  glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3f(program_.Uniform("uToLight"), toLight.x, toLight.y, toLight.z);
  glUniform3f(program_.Uniform("uLightColor"), lighting.LightColor.r, lighting.LightColor.g,
              lighting.LightColor.b);
  glUniform3f(program_.Uniform("uAmbient"), lighting.Ambient.r, lighting.Ambient.g, lighting.Ambient.b);
  const int litLocation = program_.Uniform("uLit");

  for (const Group& group : groups) {
    GpuMesh* gpu = Upload(group.mesh);
    if (!gpu || gpu->indexCount == 0) continue;
    const Color base = group.material->BaseColor;
    instanceData_.resize(group.renderers.size() * kInstanceFloats);
    size_t count = 0;
    for (const MeshRenderer* renderer : group.renderers) {
      const MeshRenderer& r = *renderer;
      const glm::mat4& model = r.GetTransform().LocalToWorldMatrix();
      const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                    glm::length(glm::vec3(model[2]))});
      if (!SphereVisible(planes, Vector3(model[3]), gpu->radius * scale)) {
        ++stats.Culled;
        continue;
      }
      float* out = &instanceData_[count++ * kInstanceFloats];
      const float* m = glm::value_ptr(model);
      std::copy(m, m + 16, out);
      out[16] = base.r * r.Tint.r;
      out[17] = base.g * r.Tint.g;
      out[18] = base.b * r.Tint.b;
      out[19] = base.a * r.Tint.a;
    }
    if (count == 0) continue;
    instanceData_.resize(count * kInstanceFloats);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Orphaning the old storage lets the driver keep drawing from it while we fill the new one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)),
                    instanceData_.data());
    glUniform1f(litLocation, group.material->Lit ? 1.f : 0.f);
    glBindVertexArray(gpu->vao);
    glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
    ++stats.DrawCalls;
    stats.Instances += static_cast<int>(count);
  }
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glUseProgram(0);
  return stats;
}

}  // namespace af
