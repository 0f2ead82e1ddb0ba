#pragma once
// The GLES side of MeshRenderers: uploads meshes lazily (VAO, VBO, EBO), groups the frame's
// renderers by (mesh, material) and draws each group with one instanced call through the lit
// vertex-colour program. Opaque groups draw first with depth; transparent renderers are kept as
// batches sorted back to front, which the renderer interleaves with the other see-through passes.
// Lives inside the GLES renderer and needs its context.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/DrawStats.h"
#include "platform/render/Lighting.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderView.h"
#include "platform/render/ShaderProgram.h"

namespace af {

class Camera;
class Material;
class MeshRenderer;

class MeshDrawer {
 public:
  MeshDrawer() = default;
  ~MeshDrawer();
  MeshDrawer(const MeshDrawer&) = delete;
  MeshDrawer& operator=(const MeshDrawer&) = delete;

  // Draws every drawable MeshRenderer of the world through `camera` into the current viewport:
  // Collect, DrawOpaque and every transparent batch in order.
  DrawStats Draw(const Camera& camera, float aspect, const Lighting& lighting);

  // Gathers and culls the frame's renderers and sorts the transparent ones.
  void Collect(const RenderView& view, DrawStats& stats);
  void DrawOpaque(const RenderView& view, DrawStats& stats);
  // Transparent batches, farthest first; each is one instanced draw.
  int TransparentBatchCount() const { return static_cast<int>(batches_.size()); }
  float TransparentBatchDepth(int batch) const { return batches_[static_cast<size_t>(batch)].depth; }
  void DrawTransparentBatch(const RenderView& view, int batch, DrawStats& stats);

  // Frees every GL object; the context must still be current.
  void Release();

  // Up to this many transparent renderers are sorted one by one (neighbours of one group still
  // share a draw); past it whole groups are sorted by their middle, to keep the draw count low.
  static constexpr int kPerObjectSortLimit = 64;

 private:
  struct GpuMesh {
    std::weak_ptr<Mesh> owner;
    uint64_t version = ~uint64_t{0};
    unsigned vao = 0, vbo = 0, ebo = 0;
    int indexCount = 0;
    float radius = 0.f;  // of the bounding sphere around the mesh's origin
  };
  struct Group {
    std::shared_ptr<Mesh> mesh;
    const Material* material;
    std::vector<const MeshRenderer*> renderers;
    GpuMesh* gpu;  // stable: map nodes do not move when the map grows
  };
  struct Visible {
    const MeshRenderer* renderer;
    int group;
    float depth;
  };
  struct Batch {
    int group;
    size_t first;  // range in transparent_
    size_t count;
    float depth;
  };

  bool EnsureProgram();
  GpuMesh* Upload(const std::shared_ptr<Mesh>& mesh);
  void DeleteGpu(GpuMesh& gpu);
  void DropExpired();
  void UseProgram(const RenderView& view);
  void DrawInstances(const Group& group, const MeshRenderer* const* renderers, size_t count,
                     DrawStats& stats);

  ShaderProgram program_;
  bool programTried_ = false;
  unsigned instanceVbo_ = 0;
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::vector<float> instanceData_;
  // This frame's lists.
  std::vector<Group> opaque_;
  std::vector<Group> transparentGroups_;
  std::vector<const MeshRenderer*> transparent_;
  std::vector<Batch> batches_;
};

}  // namespace af
