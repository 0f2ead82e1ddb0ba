#pragma once
// CPU-side triangle mesh data (positions, normals, vertex colours, indices) and the procedural
// builders of our flat-shaded low-poly shapes. The GLES renderer uploads it lazily; nothing here
// touches GL, so headless runs can build the same meshes.
#include <cstdint>
#include <vector>

#include "platform/core/Types.h"

namespace af {

class Mesh {
 public:
  std::vector<Vector3> Positions;
  std::vector<Vector3> Normals;
  std::vector<Color> Colors;
  // Triangles, counter-clockwise seen from outside in right-handed maths.
  std::vector<uint32_t> Indices;

  int VertexCount() const { return static_cast<int>(Positions.size()); }
  int IndexCount() const { return static_cast<int>(Indices.size()); }
  // Call after editing the arrays so that the renderer uploads them again.
  void MarkChanged() { ++version_; }
  uint64_t Version() const { return version_; }

  // Adds a flat face (3 or more coplanar corners of a convex polygon, fan-triangulated) whose normal is
  // turned to point away from `inside`, a point inside the closed shape.
  void AddFace(const std::vector<Vector3>& corners, const Vector3& inside, const Color& color);

  // All builders are centred on the origin; height runs along y.
  static Mesh Box(const Vector3& size = Vector3(1.f), const Color& color = Color(1, 1, 1, 1));
  // rings >= 2 bands from pole to pole, segments >= 3 around.
  static Mesh Sphere(float radius = 0.5f, int segments = 12, int rings = 8,
                     const Color& color = Color(1, 1, 1, 1));
  static Mesh Cylinder(float radius = 0.5f, float height = 2.f, int segments = 12,
                       const Color& color = Color(1, 1, 1, 1));
  // `height` is the full length including both caps; it is raised to 2 * radius when shorter.
  // capRings >= 1 bands per hemisphere.
  static Mesh Capsule(float radius = 0.5f, float height = 2.f, int segments = 12, int capRings = 4,
                      const Color& color = Color(1, 1, 1, 1));

 private:
  uint64_t version_ = 0;
};

}  // namespace af
