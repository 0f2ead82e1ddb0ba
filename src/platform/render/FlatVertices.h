#pragma once
// A flat-shaded mesh laid out for drawing with flat varyings: the corners of neighbouring faces
// share one vertex, and each triangle takes its normal and colour from its last corner (GL's
// provoking vertex). A corner is copied only where it would have to be the last corner of two
// faces that differ. Every face of our meshes has one normal and one colour, so the picture is the
// one a vertex per face corner gives, with about a third of the vertices to shade.
#include <cstdint>
#include <vector>

#include "platform/core/Types.h"

namespace af {

class Mesh;

struct FlatVertex {
  Vector3 Position{0.f};
  Vector3 Normal{0.f, 1.f, 0.f};
  Color Tint{1, 1, 1, 1};
};

struct FlatVertices {
  std::vector<FlatVertex> Vertices;
  // Three per triangle, each triangle's corners in the mesh's winding order.
  std::vector<uint32_t> Indices;

  // `mesh`'s indices must all lie within its vertices. A triangle shows its last corner's normal and
  // colour in `mesh` (missing ones: up and white).
  static FlatVertices From(const Mesh& mesh);
};

}  // namespace af
