#pragma once
// The GLES side of MeshRenderers: uploads meshes lazily (VAO, VBO, EBO), groups the frame's
// renderers by (mesh, material) and draws each group with one instanced call through the lit
// vertex-colour program. Lives inside the GLES renderer and needs its context.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/Lighting.h"
#include "platform/render/Mesh.h"
#include "platform/render/ShaderProgram.h"

namespace af {

class Camera;

struct DrawStats {
  int DrawCalls = 0;
  int Instances = 0;
  // Renderers left out because their bounds lie outside the camera's view.
  int Culled = 0;
};

class MeshDrawer {
 public:
  MeshDrawer() = default;
  ~MeshDrawer();
  MeshDrawer(const MeshDrawer&) = delete;
  MeshDrawer& operator=(const MeshDrawer&) = delete;

  // Draws every drawable MeshRenderer of the world through `camera` into the current viewport.
  DrawStats Draw(const Camera& camera, float aspect, const Lighting& lighting);
  // Frees every GL object; the context must still be current.
  void Release();

 private:
  struct GpuMesh {
    std::weak_ptr<Mesh> owner;
    uint64_t version = ~uint64_t{0};
    unsigned vao = 0, vbo = 0, ebo = 0;
    int indexCount = 0;
    float radius = 0.f;  // of the bounding sphere around the mesh's origin
  };

  bool EnsureProgram();
  GpuMesh* Upload(const std::shared_ptr<Mesh>& mesh);
  void DeleteGpu(GpuMesh& gpu);
  void DropExpired();

  ShaderProgram program_;
  bool programTried_ = false;
  unsigned instanceVbo_ = 0;
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::vector<float> instanceData_;
};

}  // namespace af
