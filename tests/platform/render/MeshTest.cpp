// The procedural builders must give closed, outward-facing, well-indexed meshes: a bad index reads
// past the vertex buffer on the GPU, and an inward face disappears under back-face culling.
#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <map>
#include <ostream>
#include <string>
#include <tuple>

namespace af {
namespace {

struct BuilderCase {
  std::string name;
  std::function<Mesh()> build;
  // The shape is convex around this segment of the y axis: every face looks away from it.
  float axisHalfLength;
  // Bounds of the positions: the largest distance from the y axis and the largest |y|.
  float radius;
  float halfHeight;
  // The enclosed volume lies in [minVolume, maxVolume].
  float minVolume;
  float maxVolume;
};

void PrintTo(const BuilderCase& c, std::ostream* os) {
  *os << c.name;
}

constexpr float kPi = 3.14159265f;

std::vector<BuilderCase> Cases() {
  const float r = 0.5f;
  const float sphere = 4.f / 3.f * kPi * r * r * r;
  const float cylinder = kPi * r * r * 2.f;
  return {
      {"Box", [] { return Mesh::Box(Vector3(1.f, 2.f, 3.f)); }, 0.f, std::sqrt(0.5f * 0.5f + 1.5f * 1.5f),
       1.f, 6.f, 6.f},
      {"Sphere", [] { return Mesh::Sphere(0.5f, 12, 8); }, 0.f, r, r, 0.8f * sphere, sphere},
      {"CoarseSphere", [] { return Mesh::Sphere(0.5f, 3, 2); }, 0.f, r, r, 0.1f * sphere, sphere},
      {"Cylinder", [] { return Mesh::Cylinder(0.5f, 2.f, 12); }, 0.9f, r, 1.f, 0.9f * cylinder, cylinder},
      {"Capsule", [] { return Mesh::Capsule(0.5f, 2.f, 12, 4); }, 0.4f, r, 1.f,
       0.85f * (sphere + kPi * r * r), sphere + kPi * r * r},
      // Too short for its radius: it becomes a sphere, not a shape turned inside out.
      {"ShortCapsule", [] { return Mesh::Capsule(0.5f, 0.4f, 10, 3); }, 0.f, r, r, 0.75f * sphere, sphere},
  };
}

class MeshBuilderTest : public ::testing::TestWithParam<BuilderCase> {};

TEST_P(MeshBuilderTest, IsIndexedSoundlyWithUnitNormalsAndColours) {
  const Mesh mesh = GetParam().build();
  ASSERT_GT(mesh.VertexCount(), 0);
  EXPECT_EQ(mesh.Normals.size(), mesh.Positions.size());
  EXPECT_EQ(mesh.Colors.size(), mesh.Positions.size());
  ASSERT_EQ(mesh.IndexCount() % 3, 0);
  for (uint32_t index : mesh.Indices) ASSERT_LT(index, static_cast<uint32_t>(mesh.VertexCount()));
  for (const Vector3& n : mesh.Normals) EXPECT_NEAR(glm::length(n), 1.f, 1e-4f);
  for (const Vector3& p : mesh.Positions) {
    EXPECT_LE(std::hypot(p.x, p.z), GetParam().radius + 1e-4f);
    EXPECT_LE(std::fabs(p.y), GetParam().halfHeight + 1e-4f);
  }
}

TEST_P(MeshBuilderTest, TrianglesAreWoundCounterClockwiseAndFaceOutward) {
  const Mesh mesh = GetParam().build();
  const float a = GetParam().axisHalfLength;
  for (int t = 0; t < mesh.IndexCount(); t += 3) {
    const uint32_t i0 = mesh.Indices[t], i1 = mesh.Indices[t + 1], i2 = mesh.Indices[t + 2];
    const Vector3 p0 = mesh.Positions[i0], p1 = mesh.Positions[i1], p2 = mesh.Positions[i2];
    const Vector3 winding = glm::cross(p1 - p0, p2 - p0);
    ASSERT_GT(glm::length(winding), 1e-7f) << "degenerate triangle " << t / 3;
    // Flat shading: the three corners share their face's normal, and the winding agrees with it.
    EXPECT_EQ(mesh.Normals[i0], mesh.Normals[i1]);
    EXPECT_EQ(mesh.Normals[i0], mesh.Normals[i2]);
    EXPECT_GT(glm::dot(glm::normalize(winding), mesh.Normals[i0]), 0.999f) << "triangle " << t / 3;
    const Vector3 centroid = (p0 + p1 + p2) / 3.f;
    const Vector3 axis(0.f, std::clamp(centroid.y, -a, a), 0.f);
    EXPECT_GT(glm::dot(mesh.Normals[i0], centroid - axis), 0.f) << "triangle " << t / 3 << " faces inward";
  }
}

TEST_P(MeshBuilderTest, IsClosedAndEnclosesItsVolume) {
  const Mesh mesh = GetParam().build();
  // Corners are duplicated per face, so edges are matched by position: in a closed surface every
  // edge a->b has a twin b->a in the neighbouring triangle.
  auto key = [](const Vector3& p) {
    return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
  };
  using Key = decltype(key(Vector3()));
  std::map<std::pair<Key, Key>, int> edges;
  double volume = 0.0;
  for (int t = 0; t < mesh.IndexCount(); t += 3) {
    const Vector3 p[3] = {mesh.Positions[mesh.Indices[t]], mesh.Positions[mesh.Indices[t + 1]],
                          mesh.Positions[mesh.Indices[t + 2]]};
    for (int e = 0; e < 3; ++e) ++edges[{key(p[e]), key(p[(e + 1) % 3])}];
    volume += glm::dot(p[0], glm::cross(p[1], p[2])) / 6.0;
  }
  for (const auto& [edge, count] : edges) {
    EXPECT_EQ(count, 1) << "edge used twice in one direction";
    const auto twin = edges.find({edge.second, edge.first});
    EXPECT_TRUE(twin != edges.end()) << "open edge";
  }
  EXPECT_GE(volume, GetParam().minVolume - 1e-4);
  EXPECT_LE(volume, GetParam().maxVolume + 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Builders, MeshBuilderTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

TEST(MeshTest, BoxHasFourCornersPerFaceAndCarriesItsColour) {
  const Color orange(1.f, 0.5f, 0.f, 1.f);
  const Mesh box = Mesh::Box(Vector3(1.f), orange);
  EXPECT_EQ(box.VertexCount(), 24);
  EXPECT_EQ(box.IndexCount(), 36);
  for (const Color& c : box.Colors) EXPECT_EQ(c, orange);
}

TEST(MeshTest, EditingBumpsTheVersionSoTheRendererUploadsAgain) {
  Mesh mesh = Mesh::Box();
  const uint64_t before = mesh.Version();
  mesh.AddFace({Vector3(0, 2, 0), Vector3(1, 2, 0), Vector3(0, 2, 1)}, Vector3(0.f), Color(1, 1, 1, 1));
  EXPECT_NE(mesh.Version(), before);
  // The added face points away from the inside point whatever the corner order given.
  EXPECT_GT(mesh.Normals.back().y, 0.99f);
}

}  // namespace
}  // namespace af
