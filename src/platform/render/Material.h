#pragma once
// How a mesh is coloured: the lit vertex-colour look, with a base colour multiplied into the vertex
// colours. Shared between MeshRenderers; draws are grouped by (mesh, material) pointer.
#include "platform/core/Types.h"

namespace af {

enum class BlendMode {
  // Written with depth, in any order, before everything see-through.
  Opaque,
  // Alpha-blended over what is behind, drawn after the opaque world from back to front without
  // writing depth.
  Transparent,
};

class Material {
 public:
  Material() = default;
  explicit Material(const Color& baseColor, BlendMode blend = BlendMode::Opaque)
      : BaseColor(baseColor), Blend(blend) {}

  Color BaseColor{1.f, 1.f, 1.f, 1.f};
  // Unlit materials show the vertex colour as it is (for effects and UI-like props).
  bool Lit = true;
  // An opaque material ignores alpha; only a transparent one lets the tint's alpha through.
  BlendMode Blend = BlendMode::Opaque;
};

}  // namespace af
