#pragma once
// CPU-side triangle mesh data (positions, normals, vertex colours, indices) and the procedural
// builders of our flat-shaded low-poly shapes. The GLES renderer uploads it lazily; nothing here
// touches GL, so headless runs can build the same meshes.
#include <cstdint>
#include <glm/mat4x4.hpp>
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
  // A box whose edges and corners are rounded with `radius` (clamped to half the smallest side); each
  // rounded edge is made of 2 * bevelSegments flat faces (bevelSegments >= 1).
  static Mesh RoundedBox(const Vector3& size = Vector3(1.f), float radius = 0.1f, int bevelSegments = 2,
                         const Color& color = Color(1, 1, 1, 1));
  // A frustum from `bottomRadius` at -height/2 to `topRadius` at +height/2; a radius of 0 makes a cone.
  static Mesh Cone(float bottomRadius = 0.5f, float topRadius = 0.f, float height = 1.f, int segments = 12,
                   const Color& color = Color(1, 1, 1, 1));
  // The upper half of a sphere with a flat floor at y = 0; rings >= 1 bands from the floor to the top.
  static Mesh Dome(float radius = 0.5f, int segments = 12, int rings = 4,
                   const Color& color = Color(1, 1, 1, 1));
  // A ring lying in the xz plane around the y axis: `majorRadius` to the centre of the tube,
  // `minorRadius` of the tube; segments >= 3 around the ring, sides >= 3 around the tube.
  static Mesh Torus(float majorRadius = 0.5f, float minorRadius = 0.2f, int segments = 16, int sides = 8,
                    const Color& color = Color(1, 1, 1, 1));
  // A 2-D outline in the xz plane (x, z pairs, either winding, convex or not, no self-crossing)
  // extruded along y from -height/2 to +height/2, with both caps.
  static Mesh Extrusion(const std::vector<Vector2>& outline, float height = 1.f,
                        const Color& color = Color(1, 1, 1, 1));

  // Appends `part` moved by `transform`; with `recolor` every appended vertex takes `color`, so one
  // merged mesh can carry differently coloured parts and still be a single draw.
  void Append(const Mesh& part, const glm::mat4& transform = glm::mat4(1.f), bool recolor = false,
              const Color& color = Color(1, 1, 1, 1));
  // Sets every vertex colour.
  void SetColor(const Color& color);
  // Half of the largest extent of the positions from the origin, per axis.
  Vector3 HalfExtents() const;

 private:
  uint64_t version_ = 0;
};

}  // namespace af
