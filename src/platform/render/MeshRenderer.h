#pragma once
// Draws a shared mesh with a shared material at its object's transform, every frame while active
// and enabled. Many renderers of one (mesh, material) pair become one instanced draw.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Types.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace af {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
      : MeshPtr(std::move(mesh)), MaterialPtr(std::move(material)) {}

  std::shared_ptr<Mesh> MeshPtr;
  std::shared_ptr<Material> MaterialPtr;
  // Per-object colour multiplied with the material's, so copies of one pair can differ in colour
  // and still share a draw. Its alpha shows when the material is transparent.
  Color Tint{1.f, 1.f, 1.f, 1.f};

  // Has what a draw needs.
  bool CanDraw() const { return MeshPtr && MaterialPtr && MeshPtr->IndexCount() > 0 && IsActiveAndEnabled(); }
};

}  // namespace af
