// The shapes prefab descriptors build must be closed and turned outward (their signed volume is
// the shape's volume; an inward face subtracts instead and disappears under back-face culling), with
// normals that agree with the winding of their triangles.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "platform/assets/MeshLibrary.h"
#include "platform/render/Mesh.h"

namespace af {
namespace {

constexpr float kPi = 3.14159265f;

// Each triangle forms a tetrahedron with the origin, and a·(b×c)/6 is its signed volume. The
// corners (1,0,0), (0,1,0), (0,0,1) give +1/6, and swapping two of them gives -1/6. On a closed
// mesh the parts outside the shape cancel, so its place in space does not matter; on an open one
// it does.
float SignedVolume(const Mesh& m) {
  double v = 0;
  // Comparing i + 2 with the size skips an incomplete last triangle and stays correct for an empty
  // list, where an unsigned size() - 2 would wrap round.
  for (size_t i = 0; i + 2 < m.Indices.size(); i += 3) {
    const Vector3 &a = m.Positions[m.Indices[i]], &b = m.Positions[m.Indices[i + 1]],
                  &c = m.Positions[m.Indices[i + 2]];
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return static_cast<float>(v);
}

// Every triangle's stored normal points the way its winding says.
bool NormalsMatchWinding(const Mesh& m) {
  for (size_t i = 0; i + 2 < m.Indices.size(); i += 3) {
    const Vector3 &a = m.Positions[m.Indices[i]], &b = m.Positions[m.Indices[i + 1]],
                  &c = m.Positions[m.Indices[i + 2]];
    const Vector3 n = glm::cross(b - a, c - a);
    // The length of n is twice the triangle's area. A collapsed triangle has no direction to
    // compare, so it is passed over rather than counted as a mismatch.
    if (glm::length(n) < 1e-9f) continue;
    // Only the first corner's normal is tested, and only for lying on the same side as n, so
    // smooth normals that lean away from the face still pass. A zero or perpendicular normal
    // fails.
    if (glm::dot(n, m.Normals[m.Indices[i]]) <= 0.f) return false;
  }
  return true;
}

// The mesh comes from a function, so it is built inside the running test and not while the cases
// are being registered. Both volume bounds are inclusive.
struct ShapeCase {
  std::string name;
  std::function<Mesh()> build;
  float minVolume, maxVolume;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ShapeCase. Failures then show the case name instead of raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) {
  *os << c.name;
}

class MeshShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshShapeTest, IsClosedOutwardAndConsistentlyWound) {
  const Mesh mesh = GetParam().build();
  ASSERT_GT(mesh.IndexCount(), 0);
  ASSERT_EQ(mesh.IndexCount() % 3, 0);
  // This has to be an ASSERT ahead of the two helpers, because they index Positions and Normals
  // without a bounds check.
  for (uint32_t i : mesh.Indices) ASSERT_LT(i, static_cast<uint32_t>(mesh.VertexCount()));
  EXPECT_EQ(mesh.Colors.size(), mesh.Positions.size());
  EXPECT_TRUE(NormalsMatchWinding(mesh));
  // The volume stands in for a check of every edge. A hole or a flipped face shifts the sum unless
  // its plane passes through the origin, and a wholly inward mesh turns it negative, below every
  // minimum in the list.
  const float v = SignedVolume(mesh);
  EXPECT_GE(v, GetParam().minVolume);
  EXPECT_LE(v, GetParam().maxVolume);
}

// The moved unit box adds 1 and the mirrored one 2, which gives the expected 3. If Append kept the
// winding under the negative scale, the second box would count as -2 and the total would be -1.
Mesh MirroredBoxes() {
  Mesh m;
  m.Append(Mesh::Box(Vector3(1.f)), glm::translate(glm::mat4(1.f), Vector3(2, 0, 0)));
  m.Append(Mesh::Box(Vector3(1.f)), glm::scale(glm::mat4(1.f), Vector3(-1, 2, 1)));  // mirrored: 2 units
  return m;
}

// Facets lie inside the curved surface, so the exact volume is the upper bound for round shapes.
// For the frustum that is π/3·(1 + 0.5 + 0.25) = 7/12·π; a 24-sided base covers about 98.9% of its
// circle, well above the 95% floor.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshShapeTest,
    ::testing::Values(
        // Facets inscribed in the exact rounded box: a little under its 1.807 and 0.908.
        ShapeCase{"RoundedBox", [] { return Mesh::RoundedBox(Vector3(2, 1, 1), 0.25f, 3); }, 1.77f, 1.807f},
        ShapeCase{"ChamferedBox", [] { return Mesh::RoundedBox(Vector3(1), 0.2f, 1); }, 0.85f, 0.908f},
        // A radius past half the side is clamped: a sphere-ish box, never inside out.
        ShapeCase{"OverRoundedBox", [] { return Mesh::RoundedBox(Vector3(1), 2.f, 3); }, 0.4f, 0.53f},
        ShapeCase{"Cone", [] { return Mesh::Cone(1.f, 0.f, 3.f, 24); }, 0.95f * kPi, kPi},
        ShapeCase{"Frustum", [] { return Mesh::Cone(1.f, 0.5f, 1.f, 24); }, 0.95f * 7.f / 12.f * kPi,
                  7.f / 12.f * kPi},
        ShapeCase{"InvertedCone", [] { return Mesh::Cone(0.f, 1.f, 3.f, 24); }, 0.95f * kPi, kPi},
        ShapeCase{"Dome", [] { return Mesh::Dome(1.f, 16, 6); }, 0.9f * 2.f / 3.f * kPi, 2.f / 3.f * kPi},
        ShapeCase{"Torus", [] { return Mesh::Torus(1.f, 0.25f, 24, 12); }, 0.9f * 2 * kPi* kPi * 0.0625f,
                  2 * kPi* kPi * 0.0625f},
        // A concave L outline (area 3), written clockwise: the winding is put right.
        ShapeCase{"ConcaveExtrusion",
                  [] {
                    // Area 3 times height 0.5 is 1.5. Filling the notch at (1, 1) out to the
                    // convex hull would give 1.75 and fail.
                    return Mesh::Extrusion({{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}, 0.5f);
                  },
                  1.49f, 1.51f},
        ShapeCase{"MirroredAppend", MirroredBoxes, 2.99f, 3.01f}),
    [](const auto& info) { return info.param.name; });

TEST(MeshLibrary, DescriptorsBuildTheirShapesOrSayWhatIsWrong) {
  const char* good[] = {
      R"({"shape": "merge", "parts": [{"shape": "box", "color": "#FF0000", "position": [1, 0, 0]},
                                      {"shape": "extrusion", "sector": {"radius": 1, "from": 0, "to": 90}, "color": [0, 0, 1]}]})",
      R"({"shape": "extrusion", "polygon": {"sides": 5, "radius": 1, "innerRadius": 0.4}, "height": 0.2})",
      R"({"shape": "cylinder", "radius": 0.5, "radiusTop": 0.2, "height": 1, "scale": 2})"};
  for (const char* text : good) {
    auto json = JsonValue::Parse(text);
    ASSERT_TRUE(json.Ok()) << json.Error();
    auto mesh = MeshLibrary::BuildMesh(PrefabProps(&json.Value()), nullptr);
    ASSERT_TRUE(mesh.Ok()) << text << ": " << mesh.Error();
    EXPECT_TRUE(NormalsMatchWinding(mesh.Value())) << text;
    EXPECT_GT(SignedVolume(mesh.Value()), 0.f) << text;
  }
  // The merged box keeps its colour and its offset.
  auto merged = JsonValue::Parse(good[0]);
  auto mesh = MeshLibrary::BuildMesh(PrefabProps(&merged.Value()), nullptr);
  EXPECT_EQ(mesh.Value().Colors.front(), Color(1, 0, 0, 1));
  EXPECT_EQ(mesh.Value().Colors.back(), Color(0, 0, 1, 1));
  // The part's offset of 1 and a first box vertex at x = -0.5 make 0.5, so this also depends on
  // the order in which the box emits its vertices.
  EXPECT_FLOAT_EQ(mesh.Value().Positions.front().x, 0.5f);

  const std::pair<const char*, const char*> bad[] = {
      {R"({"shape": "blob"})", "unknown mesh shape"},
      {R"({"size": [1, 1, 1]})", "needs a \"shape\""},
      {R"({"shape": "extrusion", "outline": [[0, 0], [1]]})", "outline"},
      {R"({"shape": "merge", "parts": [{"mesh": "Nowhere"}]})", "Nowhere"},
  };
  for (const auto& [text, why] : bad) {
    auto json = JsonValue::Parse(text);
    // Each bad text is valid JSON, so the refusal has to come from BuildMesh and not from the
    // parser.
    ASSERT_TRUE(json.Ok());
    auto built = MeshLibrary::BuildMesh(PrefabProps(&json.Value()), nullptr);
    ASSERT_FALSE(built.Ok()) << text;
    EXPECT_NE(built.Error().find(why), std::string::npos) << built.Error();
  }
}

}  // namespace
}  // namespace af
