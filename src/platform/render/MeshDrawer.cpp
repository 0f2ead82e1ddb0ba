/*
 * Draws the world's mesh renderers for one camera with OpenGL ES 3, putting copies that share a
 * mesh and a material into instanced draws. Collect comes first: it frees the buffers of meshes
 * that are gone, uploads new or changed ones, culls, and fills the opaque groups and the
 * transparent batches that the two draw methods read. Those lists hold plain pointers to renderers
 * and materials, so they are good only while these objects live. One instance buffer, refilled
 * before each draw, serves all meshes. The steps that touch GL, Release included, need a current
 * context.
 */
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
#include "platform/render/FlatVertices.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace af {

namespace {

// Lambert per vertex is enough for flat-shaded faces; the colour is a flat varying, so each triangle
// shows the light of its last corner, which carries the face's own normal (see FlatVertices).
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
flat out vec4 vColor;
void main() {
  gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0));
  // The normal matrix is the inverse transpose; its columns' directions are those of the cofactor
  // matrix, which costs three cross products instead of an inverse (a mirroring model, with a
  // negative determinant, turns them round).
  mat3 m = mat3(aModel);
  mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  vec3 n = normalize(cofactor * aNormal) * sign(dot(m[0], cofactor[0]));
  vec3 light = uAmbient + uLightColor * max(dot(n, uToLight), 0.0);
  vec4 base = aColor * aTint;
  vColor = vec4(base.rgb * mix(vec3(1.0), light, uLit), base.a);
}
)";

// The `flat` qualifier has to match the vertex shader's output, or the program does not link.
constexpr const char* kLitFragment = R"(#version 300 es
precision mediump float;
flat in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Stride of 40 bytes. The order and sizes must agree with the attribute pointers and the packing
// loop in Upload and with shader locations 0 to 2.
constexpr int kVertexFloats = 10;    // position, normal, colour
// 16 floats of matrix and 4 of tint, 80 bytes per copy, written by DrawInstances and read through
// locations 3 to 7.
constexpr int kInstanceFloats = 20;  // model matrix, tint

}  // namespace

// Does not call Release; the GL buffers and vertex arrays are freed there, while the context is
// still current.
MeshDrawer::~MeshDrawer() = default;

// Meshes and instance buffer go together, because each vertex array remembers the instance buffer
// it was set up with. Ids and flags return to their starting state, so a later Draw builds
// everything again.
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

// Zeroed ids mark the entry as empty: a second call does nothing, and Upload creates new objects
// when it finds no vertex array.
void MeshDrawer::DeleteGpu(GpuMesh& gpu) {
  if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
  if (gpu.vbo) glDeleteBuffers(1, &gpu.vbo);
  if (gpu.ebo) glDeleteBuffers(1, &gpu.ebo);
  gpu.vao = gpu.vbo = gpu.ebo = 0;
}

void MeshDrawer::DropExpired() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) {
      // The GL objects go before the entry, which holds the only record of their ids here; erase
      // then hands back the next valid iterator.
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
  // The vertex array is tested too, so a fresh entry is uploaded even if its starting version
  // equals the mesh's.
  if (gpu.version == mesh->Version() && gpu.vao) return &gpu;

  const int n = mesh->VertexCount();
  // Indices past the end would read outside the buffer on some drivers; such a mesh is not drawn.
  for (uint32_t index : mesh->Indices) {
    if (index >= static_cast<uint32_t>(n)) {
      Log::Error("mesh has an index past its vertices; it is not drawn");
      gpu.version = mesh->Version();
      // With an index count of 0, Collect skips the renderers of this mesh and DrawInstances draws
      // nothing for it.
      gpu.indexCount = 0;
      return &gpu;
    }
  }
  const FlatVertices flat = FlatVertices::From(*mesh);
  std::vector<float> vertices(flat.Vertices.size() * kVertexFloats);
  for (size_t i = 0; i < flat.Vertices.size(); ++i) {
    float* v = &vertices[i * kVertexFloats];
    const FlatVertex& f = flat.Vertices[i];
    v[0] = f.Position.x, v[1] = f.Position.y, v[2] = f.Position.z;
    v[3] = f.Normal.x, v[4] = f.Normal.y, v[5] = f.Normal.z;
    v[6] = f.Tint.r, v[7] = f.Tint.g, v[8] = f.Tint.b, v[9] = f.Tint.a;
  }

  // The objects and the attribute layout are made once per mesh; later versions only refill the
  // two buffers. Each attribute pointer records the array buffer bound at the time of the call, so
  // the mesh's own buffer is bound for locations 0 to 2 and the instance buffer after that.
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
    // A mat4 attribute takes four locations, one per column, so the matrix fills 3 to 6 and the
    // tint is the fifth step at location 7, 64 bytes in. The divisor of 1 moves these on once per
    // copy instead of once per vertex.
    for (int column = 0; column < 5; ++column) {
      const GLuint location = 3 + column;
      glEnableVertexAttribArray(location);
      glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, istride,
                            reinterpret_cast<void*>(static_cast<size_t>(column) * 4 * sizeof(float)));
      glVertexAttribDivisor(location, 1);
    }
    // The element buffer binding is stored in the vertex array, so binding the array later brings
    // it back.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
  } else {
    glBindVertexArray(gpu.vao);
  }
  // The array buffer binding is not part of the vertex array, and after the setup above the
  // instance buffer is bound. Without this line the vertices would be written into that one.
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
               GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(flat.Indices.size() * sizeof(uint32_t)),
               flat.Indices.data(), GL_STATIC_DRAW);
  // Unbound so that later element buffer bindings cannot change this mesh's vertex array.
  glBindVertexArray(0);
  gpu.version = mesh->Version();
  gpu.indexCount = static_cast<int>(flat.Indices.size());
  gpu.radius = 0.f;
  // Distance of the farthest vertex from the mesh's own origin, used as a bounding sphere by
  // Collect: a unit box gives about 0.866.
  for (const Vector3& p : mesh->Positions) gpu.radius = std::max(gpu.radius, glm::length(p));
  return &gpu;
}

void MeshDrawer::Collect(const RenderView& view, DrawStats& stats) {
  DropExpired();
  opaque_.clear();
  transparentGroups_.clear();
  transparent_.clear();
  batches_.clear();
  // Must exist before the first Upload, which stores its id in the vertex arrays.
  if (!instanceVbo_) glGenBuffers(1, &instanceVbo_);
  // Groups in order of first appearance, so the opaque draw order follows the world's object order.
  struct Slot {
    const Material* material;
    int group;
    bool transparent;
  };
  std::unordered_map<const Mesh*, std::vector<Slot>> index;
  std::vector<GpuMesh*> gpuOf;  // per group, opaque then transparent, by slot order of creation
  std::vector<Visible> visible;
  for (MeshRenderer* r : World::Get().FindObjectsOfType<MeshRenderer>()) {
    if (!r->CanDraw()) continue;
    const bool transparent = r->MaterialPtr->Blend == BlendMode::Transparent;
    auto& slots = index[r->MeshPtr.get()];
    // The number is an index into the opaque or the transparent list, so a slot matches only if
    // its kind matches as well: group 0 exists in both.
    int group = -1;
    for (const Slot& slot : slots)
      if (slot.material == r->MaterialPtr.get() && slot.transparent == transparent) group = slot.group;
    std::vector<Group>& list = transparent ? transparentGroups_ : opaque_;
    if (group < 0) {
      group = static_cast<int>(list.size());
      slots.push_back({r->MaterialPtr.get(), group, transparent});
      // The upload happens when a group is first met, before culling, so a group can end up with
      // no renderers; DrawInstances skips those.
      list.push_back(Group{r->MeshPtr, r->MaterialPtr.get(), {}, Upload(r->MeshPtr)});
    }
    const GpuMesh* gpu = list[static_cast<size_t>(group)].gpu;
    if (!gpu || gpu->indexCount == 0) continue;
    const glm::mat4& model = r->GetTransform().LocalToWorldMatrix();
    // The longest column is the largest axis scale, so the sphere still encloses an unevenly
    // scaled mesh as long as the model has no shear. A unit box scaled by (1, 2, 1) gets radius
    // 0.866 * 2 = 1.73.
    const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                  glm::length(glm::vec3(model[2]))});
    // The translation is where the mesh's origin lands, and the radius was measured from there.
    const Vector3 centre(model[3]);
    // Scaled to nothing (an egg before it hatches, an ant inside its egg): every corner falls on
    // one point and nothing would be drawn, but its vertices would still be shaded.
    if (scale <= 0.f || !view.SphereVisible(centre, gpu->radius * scale)) {
      ++stats.Culled;
      continue;
    }
    if (transparent)
      visible.push_back({r, group, view.Depth(centre)});
    else
      list[static_cast<size_t>(group)].renderers.push_back(r);
  }
  if (visible.empty()) return;
  const auto farFirst = [](const Visible& a, const Visible& b) { return a.depth > b.depth; };
  // Exact order costs a draw at every change of group, so it is kept to small numbers of objects.
  if (static_cast<int>(visible.size()) <= kPerObjectSortLimit) {
    // Few see-through objects: each one in its place, neighbours of one group still drawn together.
    std::stable_sort(visible.begin(), visible.end(), farFirst);
    for (const Visible& v : visible) {
      // A new batch starts wherever the group changes. Far to near A, A, B, A gives three batches
      // with first and count (0, 2), (2, 1) and (3, 1) in `transparent_`.
      if (batches_.empty() || batches_.back().group != v.group)
        batches_.push_back({v.group, transparent_.size(), 0, v.depth});
      transparent_.push_back(v.renderer);
      ++batches_.back().count;
    }
    return;
  }
  // Many: one draw per group, groups ordered by their mean depth, copies inside a group far first.
  std::stable_sort(visible.begin(), visible.end(), farFirst);
  std::vector<std::vector<const MeshRenderer*>> members(transparentGroups_.size());
  std::vector<double> depthSum(transparentGroups_.size(), 0.0);
  for (const Visible& v : visible) {
    members[static_cast<size_t>(v.group)].push_back(v.renderer);
    depthSum[static_cast<size_t>(v.group)] += v.depth;
  }
  for (size_t g = 0; g < members.size(); ++g) {
    // A group whose members were all culled gets no batch, which also avoids dividing by zero.
    if (members[g].empty()) continue;
    // Members at depths 10 and 20 place their group at 15, so objects of different groups that
    // interleave in depth are ordered only roughly.
    const float depth = static_cast<float>(depthSum[g] / static_cast<double>(members[g].size()));
    batches_.push_back({static_cast<int>(g), transparent_.size(), members[g].size(), depth});
    transparent_.insert(transparent_.end(), members[g].begin(), members[g].end());
  }
  // Only the batches move; `transparent_` stays as it is, so their first and count remain valid.
  std::stable_sort(batches_.begin(), batches_.end(),
                   [](const Batch& a, const Batch& b) { return a.depth > b.depth; });
}

// Sets all the state the two passes share on each call, so a transparent batch does not depend on
// what was drawn before it. `uLit` is missing because it belongs to the material and is set in
// DrawInstances.
void MeshDrawer::UseProgram(const RenderView& view) {
  glUseProgram(program_.Id());
  glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(view.ViewProjection));
  glUniform3f(program_.Uniform("uToLight"), view.ToLight.x, view.ToLight.y, view.ToLight.z);
  const Lighting& light = view.Light;
  glUniform3f(program_.Uniform("uLightColor"), light.LightColor.r, light.LightColor.g, light.LightColor.b);
  glUniform3f(program_.Uniform("uAmbient"), light.Ambient.r, light.Ambient.g, light.Ambient.b);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The camera's mirror turns outward counter-clockwise faces clockwise on screen.
  glFrontFace(GL_CW);
}

// Expects UseProgram to have run, since it sets a uniform of the current program. It overwrites
// the instance buffer, so each call fills and draws in one go.
void MeshDrawer::DrawInstances(const Group& group, const MeshRenderer* const* renderers, size_t count,
                               DrawStats& stats) {
  if (count == 0 || !group.gpu || group.gpu->indexCount == 0) return;
  const Color base = group.material->BaseColor;
  const bool opaque = group.material->Blend == BlendMode::Opaque;
  instanceData_.resize(count * kInstanceFloats);
  for (size_t i = 0; i < count; ++i) {
    const MeshRenderer& r = *renderers[i];
    float* out = &instanceData_[i * kInstanceFloats];
    // Column-major floats, in the same order as the four matrix columns the vertex array
    // describes.
    const float* m = glm::value_ptr(r.GetTransform().LocalToWorldMatrix());
    std::copy(m, m + 16, out);
    out[16] = base.r * r.Tint.r;
    out[17] = base.g * r.Tint.g;
    out[18] = base.b * r.Tint.b;
    // A transparent material with alpha 0.5 and a tint alpha of 0.5 comes out at 0.25; an opaque
    // one is written as 1 whatever the two say.
    out[19] = opaque ? 1.f : base.a * r.Tint.a;
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // Orphaning the old storage lets the driver keep drawing from it while we fill the new one.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)), nullptr,
               GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)),
                  instanceData_.data());
  glUniform1f(program_.Uniform("uLit"), group.material->Lit ? 1.f : 0.f);
  glBindVertexArray(group.gpu->vao);
  // The null pointer means offset 0 in the element buffer that the vertex array has bound.
  glDrawElementsInstanced(GL_TRIANGLES, group.gpu->indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(count));
  ++stats.DrawCalls;
  stats.Instances += static_cast<int>(count);
}

void MeshDrawer::DrawOpaque(const RenderView& view, DrawStats& stats) {
  if (opaque_.empty() || !EnsureProgram()) return;
  UseProgram(view);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  for (const Group& group : opaque_)
    DrawInstances(group, group.renderers.data(), group.renderers.size(), stats);
  glBindVertexArray(0);
}

void MeshDrawer::DrawTransparentBatch(const RenderView& view, int batch, DrawStats& stats) {
  // The index refers to the batches of the latest Collect; one outside them draws nothing.
  if (batch < 0 || batch >= TransparentBatchCount() || !EnsureProgram()) return;
  const Batch& b = batches_[static_cast<size_t>(batch)];
  UseProgram(view);
  glEnable(GL_BLEND);
  // Alpha has its own source factor so that the target's alpha adds up as coverage: 0.5 drawn over
  // 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would leave 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // The depth test stays on, so opaque objects still hide what is behind them, but see-through
  // ones do not block each other.
  glDepthMask(GL_FALSE);
  DrawInstances(transparentGroups_[static_cast<size_t>(b.group)], &transparent_[b.first], b.count, stats);
  ++stats.TransparentDraws;
  glBindVertexArray(0);
  // Depth writes are switched on again because a later glClear of the depth buffer obeys this mask
  // as well.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

DrawStats MeshDrawer::Draw(const Camera& camera, float aspect, const Lighting& lighting) {
  DrawStats stats;
  const RenderView view = RenderView::From(camera, aspect, lighting);
  Collect(view, stats);
  DrawOpaque(view, stats);
  // The batches are already sorted far to near, so going through them in order gives the blending
  // order, on top of the finished opaque world.
  for (int i = 0; i < TransparentBatchCount(); ++i) DrawTransparentBatch(view, i, stats);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glUseProgram(0);
  return stats;
}

}  // namespace af
