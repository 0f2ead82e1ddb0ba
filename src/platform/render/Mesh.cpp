#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace af {

namespace {

constexpr float kPi = 3.14159265358979f;

// A point on a sphere of `radius` around `centre`; polar runs from 0 at +y to pi at -y.
Vector3 SpherePoint(const Vector3& centre, float radius, float polar, float azimuth) {
  return centre + radius * Vector3(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                   std::sin(polar) * std::sin(azimuth));
}

// Quads of a latitude band between two polar angles; at a pole the quad shrinks to a triangle.
void AddBand(Mesh& mesh, const Vector3& centre, float radius, float polarA, float polarB, int segments,
             const Color& color) {
  const float eps = 1e-5f;
  for (int s = 0; s < segments; ++s) {
    const float a0 = 2.f * kPi * s / segments;
    const float a1 = 2.f * kPi * (s + 1) / segments;
    std::vector<Vector3> corners;
    if (std::sin(polarA) > eps) {
      corners.push_back(SpherePoint(centre, radius, polarA, a0));
      corners.push_back(SpherePoint(centre, radius, polarA, a1));
    } else {
      corners.push_back(SpherePoint(centre, radius, polarA, 0.f));
    }
    if (std::sin(polarB) > eps) {
      corners.push_back(SpherePoint(centre, radius, polarB, a1));
      corners.push_back(SpherePoint(centre, radius, polarB, a0));
    } else {
      corners.push_back(SpherePoint(centre, radius, polarB, 0.f));
    }
    mesh.AddFace(corners, centre, color);
  }
}

// The side quads of a prism between y0 and y1 and, when asked, its two polygon caps.
void AddPrism(Mesh& mesh, float radius, float y0, float y1, int segments, bool caps, const Color& color) {
  const Vector3 inside(0.f, 0.5f * (y0 + y1), 0.f);
  std::vector<Vector3> bottom, top;
  for (int s = 0; s < segments; ++s) {
    const float a = 2.f * kPi * s / segments;
    bottom.emplace_back(radius * std::cos(a), y0, radius * std::sin(a));
    top.emplace_back(radius * std::cos(a), y1, radius * std::sin(a));
  }
  for (int s = 0; s < segments; ++s) {
    const int n = (s + 1) % segments;
    mesh.AddFace({bottom[s], bottom[n], top[n], top[s]}, inside, color);
  }
  if (caps) {
    mesh.AddFace(bottom, inside, color);
    mesh.AddFace(top, inside, color);
  }
}

}  // namespace

void Mesh::AddFace(const std::vector<Vector3>& corners, const Vector3& inside, const Color& color) {
  if (corners.size() < 3) return;
  // Newell's method gives a sound normal for any planar polygon, whatever corner is degenerate.
  Vector3 normal(0.f);
  Vector3 centroid(0.f);
  for (size_t i = 0; i < corners.size(); ++i) {
    const Vector3& p = corners[i];
    const Vector3& q = corners[(i + 1) % corners.size()];
    normal += Vector3((p.y - q.y) * (p.z + q.z), (p.z - q.z) * (p.x + q.x), (p.x - q.x) * (p.y + q.y));
    centroid += p;
  }
  centroid /= static_cast<float>(corners.size());
  const float length = glm::length(normal);
  if (length <= 1e-12f) return;
  normal /= length;
  std::vector<Vector3> ordered = corners;
  if (glm::dot(normal, centroid - inside) < 0.f) {
    std::reverse(ordered.begin(), ordered.end());
    normal = -normal;
  }
  const auto base = static_cast<uint32_t>(Positions.size());
  for (const Vector3& p : ordered) {
    Positions.push_back(p);
    Normals.push_back(normal);
    Colors.push_back(color);
  }
  for (uint32_t i = 1; i + 1 < ordered.size(); ++i) {
    Indices.push_back(base);
    Indices.push_back(base + i);
    Indices.push_back(base + i + 1);
  }
  MarkChanged();
}

Mesh Mesh::Box(const Vector3& size, const Color& color) {
  Mesh mesh;
  const Vector3 h = 0.5f * size;
  const Vector3 c[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                        {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
  const int faces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4},
                           {3, 2, 6, 7}, {0, 3, 7, 4}, {1, 2, 6, 5}};
  for (const auto& f : faces) mesh.AddFace({c[f[0]], c[f[1]], c[f[2]], c[f[3]]}, Vector3(0.f), color);
  return mesh;
}

Mesh Mesh::Sphere(float radius, int segments, int rings, const Color& color) {
  Mesh mesh;
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  for (int r = 0; r < rings; ++r)
    AddBand(mesh, Vector3(0.f), radius, kPi * r / rings, kPi * (r + 1) / rings, segments, color);
  return mesh;
}

Mesh Mesh::Cylinder(float radius, float height, int segments, const Color& color) {
  Mesh mesh;
  AddPrism(mesh, radius, -0.5f * height, 0.5f * height, std::max(segments, 3), true, color);
  return mesh;
}

Mesh Mesh::Capsule(float radius, float height, int segments, int capRings, const Color& color) {
  Mesh mesh;
  segments = std::max(segments, 3);
  capRings = std::max(capRings, 1);
  const float half = std::max(0.f, 0.5f * height - radius);
  if (half > 0.f) AddPrism(mesh, radius, -half, half, segments, false, color);
  for (int r = 0; r < capRings; ++r) {
    const float a = 0.5f * kPi * r / capRings;
    const float b = 0.5f * kPi * (r + 1) / capRings;
    AddBand(mesh, Vector3(0.f, half, 0.f), radius, a, b, segments, color);
    AddBand(mesh, Vector3(0.f, -half, 0.f), radius, kPi - b, kPi - a, segments, color);
  }
  return mesh;
}

}  // namespace af
