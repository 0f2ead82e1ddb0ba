#pragma once
// How a mesh is coloured: the lit vertex-colour look, with a base colour multiplied into the vertex
// colours. Shared between MeshRenderers; draws are grouped by (mesh, material) pointer.
#include "platform/core/Types.h"

namespace af {

class Material {
 public:
  Material() = default;
  explicit Material(const Color& baseColor) : BaseColor(baseColor) {}

  Color BaseColor{1.f, 1.f, 1.f, 1.f};
  // Unlit materials show the vertex colour as it is (for effects and UI-like props).
  bool Lit = true;
};

}  // namespace af
