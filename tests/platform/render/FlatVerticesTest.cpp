// The shared layout must draw every face of the mesh as before: the same corners in the same
// winding (a turned-over face vanishes under back-face culling) and, on its last corner, the face's
// own normal and colour (a wrong one lights or paints a face like its neighbour).
#include "platform/render/FlatVertices.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <ostream>
#include <string>

#include "platform/render/Mesh.h"

namespace af {
namespace {

struct LayoutCase {
  std::string name;
  std::function<Mesh()> build;
  // The layout has at most this share of the mesh's vertices.
  float maxVertexShare;
  friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }
};

Mesh TwoColourAnt() {
  Mesh ant;
  ant.Append(Mesh::Sphere(0.3f, 8, 5, Color(0.9f, 0.9f, 0.9f)),
             glm::scale(glm::mat4(1.f), Vector3(0.95f, 0.85f, 1.2f)));
  ant.Append(Mesh::Box(Vector3(0.3f, 0.05f, 0.05f), Color(0.2f, 0.1f, 0.1f)),
             glm::rotate(glm::translate(glm::mat4(1.f), Vector3(0.2f, 0.f, 0.f)), 0.5f, Vector3(0, 0, 1)));
  // Mirrored: its winding is reversed on the way in.
  ant.Append(Mesh::Box(Vector3(0.3f, 0.05f, 0.05f), Color(0.2f, 0.1f, 0.1f)),
             glm::scale(glm::mat4(1.f), Vector3(-1.f, 1.f, 1.f)));
  return ant;
}

// A square seen from both sides: both faces have the same four corners and different normals and
// colours, so no corner can end both.
Mesh TwoSidedSquare() {
  Mesh square;
  const std::vector<Vector3> corners = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
  square.AddFace(corners, Vector3(0, -1, 0), Color(1, 0, 0));
  square.AddFace(corners, Vector3(0, 1, 0), Color(0, 0, 1));
  return square;
}

class FlatVerticesLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(FlatVerticesLayout, DrawsEveryFaceWithItsCornersWindingNormalAndColour) {
  const Mesh mesh = GetParam().build();
  const FlatVertices flat = FlatVertices::From(mesh);
  ASSERT_EQ(flat.Indices.size(), mesh.Indices.size());
  for (uint32_t index : flat.Indices) ASSERT_LT(index, flat.Vertices.size());
  for (size_t t = 0; t < mesh.Indices.size(); t += 3) {
    SCOPED_TRACE("triangle " + std::to_string(t / 3));
    const Vector3 before[3] = {mesh.Positions[mesh.Indices[t]], mesh.Positions[mesh.Indices[t + 1]],
                               mesh.Positions[mesh.Indices[t + 2]]};
    const FlatVertex* after[3] = {&flat.Vertices[flat.Indices[t]], &flat.Vertices[flat.Indices[t + 1]],
                                  &flat.Vertices[flat.Indices[t + 2]]};
    // The same corners, turned round at most: the winding stays.
    int shift = -1;
    for (int s = 0; s < 3 && shift < 0; ++s)
      if (after[0]->Position == before[s] && after[1]->Position == before[(s + 1) % 3] &&
          after[2]->Position == before[(s + 2) % 3])
        shift = s;
    ASSERT_GE(shift, 0) << "corners changed or winding reversed";
    const uint32_t faceCorner = mesh.Indices[t + 2];
    EXPECT_EQ(after[2]->Normal, mesh.Normals[faceCorner]);
    EXPECT_EQ(after[2]->Tint, mesh.Colors[faceCorner]);
  }
  EXPECT_LE(static_cast<float>(flat.Vertices.size()),
            GetParam().maxVertexShare * static_cast<float>(mesh.VertexCount()));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, FlatVerticesLayout,
    ::testing::Values(LayoutCase{"Box", [] { return Mesh::Box(); }, 0.5f},
                      LayoutCase{"Sphere", [] { return Mesh::Sphere(0.5f, 8, 5); }, 0.5f},
                      LayoutCase{"Torus", [] { return Mesh::Torus(); }, 0.5f},
                      LayoutCase{"RoundedBox", [] { return Mesh::RoundedBox(); }, 0.6f},
                      LayoutCase{"Extrusion",
                                 [] {
                                   return Mesh::Extrusion({{0, 0}, {2, 0}, {2, 1}, {1, 0.4f}, {0, 1}}, 0.5f);
                                 },
                                 0.8f},
                      LayoutCase{"TwoColourAntWithMirroredPart", TwoColourAnt, 0.5f},
                      // Every corner ends a face of its own: nothing can be shared.
                      LayoutCase{"TwoSidedSquare", TwoSidedSquare, 1.f}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST(FlatVertices, AnEmptyMeshGivesAnEmptyLayout) {
  const FlatVertices flat = FlatVertices::From(Mesh{});
  EXPECT_TRUE(flat.Vertices.empty());
  EXPECT_TRUE(flat.Indices.empty());
}

}  // namespace
}  // namespace af
