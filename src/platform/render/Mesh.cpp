/*
 * Builds flat-shaded triangle meshes for simple solids and merges meshes into one. The builders
 * work out corner positions and hand them to AddFace face by face, with a point on the inner side
 * of that face; AddFace finds the normal, fixes the winding and appends the result, so a builder
 * need not care which way it walks round a face. Faces bring their own vertices, so neighbours
 * share no normals and edges stay sharp. AddFace and Append add at the end of the arrays, which
 * keeps stored indices valid, and raise the version that asks for a new upload.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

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
  // Rounding can leave the sine at a pole close to 0 but not exactly 0, so the pole is recognised
  // with a tolerance. There all azimuths meet in one point, and a single corner stands for both.
  const float eps = 1e-5f;
  for (int s = 0; s < segments; ++s) {
    // Both angles come from the integer step, not from a running sum, so one quad ends exactly
    // where the next begins and no crack opens. With 12 segments, step 3 runs from 90 to 120
    // degrees.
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
      // The second edge is walked backwards, a1 before a0, so that the corners go round the quad.
      // In the other order the outline would cross itself and its normal could cancel out.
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
  // The middle of the axis lies behind the sides and behind both caps, so it serves as the inner
  // point for all of them.
  const Vector3 inside(0.f, 0.5f * (y0 + y1), 0.f);
  std::vector<Vector3> bottom, top;
  for (int s = 0; s < segments; ++s) {
    const float a = 2.f * kPi * s / segments;
    bottom.emplace_back(radius * std::cos(a), y0, radius * std::sin(a));
    top.emplace_back(radius * std::cos(a), y1, radius * std::sin(a));
  }
  for (int s = 0; s < segments; ++s) {
    // The modulo joins the last side to corner 0 and closes the ring: with 12 segments, side 11
    // uses corners 11 and 0.
    const int n = (s + 1) % segments;
    mesh.AddFace({bottom[s], bottom[n], top[n], top[s]}, inside, color);
  }
  // Capsule leaves the caps out, because its hemispheres cover both ends.
  if (caps) {
    mesh.AddFace(bottom, inside, color);
    mesh.AddFace(top, inside, color);
  }
}

}  // namespace

// A face of n corners adds n vertices and n - 2 triangles, so a quad adds 4 vertices and 6
// indices. Outlines with fewer than three corners or without area add nothing and leave the
// version alone, which lets builders pass collapsed quads without checking them.
void Mesh::AddFace(const std::vector<Vector3>& corners, const Vector3& inside, const Color& color) {
  if (corners.size() < 3) return;
  // Newell's method gives a sound normal for any planar polygon, whatever corner is degenerate.
  Vector3 normal(0.f);
  Vector3 centroid(0.f);
  for (size_t i = 0; i < corners.size(); ++i) {
    const Vector3& p = corners[i];
    const Vector3& q = corners[(i + 1) % corners.size()];
    // Over the whole loop this sums to a vector along the normal, as long as twice the polygon's
    // area: a unit square gives length 2.
    normal += Vector3((p.y - q.y) * (p.z + q.z), (p.z - q.z) * (p.x + q.x), (p.x - q.x) * (p.y + q.y));
    centroid += p;
  }
  centroid /= static_cast<float>(corners.size());
  const float length = glm::length(normal);
  // A face without area has no direction, and dividing by a zero length would store NaN normals.
  if (length <= 1e-12f) return;
  normal /= length;
  std::vector<Vector3> ordered = corners;
  // A negative dot means the normal points towards `inside`. Winding and normal are turned
  // together, or culling and lighting would disagree about the front. If `inside` lies in the
  // plane of the face, the dot is about 0 and the side is undecided, so callers must keep it off
  // that plane.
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
  // A fan around the first corner: a quad gives (0, 1, 2) and (0, 2, 3), shifted by base. This is
  // right only for convex outlines, which is why Extrusion cuts its caps into triangles first.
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
  // Each row walks round one side of the box without crossing it; the direction is free. Six sides
  // of four corners give 24 vertices and 12 triangles.
  const int faces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4},
                           {3, 2, 6, 7}, {0, 3, 7, 4}, {1, 2, 6, 5}};
  for (const auto& f : faces) mesh.AddFace({c[f[0]], c[f[1]], c[f[2]], c[f[3]]}, Vector3(0.f), color);
  return mesh;
}

Mesh Mesh::Sphere(float radius, int segments, int rings, const Color& color) {
  Mesh mesh;
  // Counts below the minimum are raised, so even 0 segments give a closed solid. The two pole
  // bands are triangles and the rest quads: 12 segments and 8 rings make 2 * 12 + 6 * 12 * 2 = 168
  // triangles.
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
  // Half the length of the straight part: radius 0.5 and height 2 give 0.5, so the caps reach from
  // -1 to 1. At 0 the sides are left out and the shape is a sphere.
  const float half = std::max(0.f, 0.5f * height - radius);
  if (half > 0.f) AddPrism(mesh, radius, -half, half, segments, false, color);
  for (int r = 0; r < capRings; ++r) {
    const float a = 0.5f * kPi * r / capRings;
    const float b = 0.5f * kPi * (r + 1) / capRings;
    AddBand(mesh, Vector3(0.f, half, 0.f), radius, a, b, segments, color);
    // The lower cap mirrors the upper one, so polar angles a to b become pi - b to pi - a and both
    // hemispheres end at the rings where the straight sides start.
    AddBand(mesh, Vector3(0.f, -half, 0.f), radius, kPi - b, kPi - a, segments, color);
  }
  return mesh;
}

namespace {

// The signed area of a 2-D outline; positive when counter-clockwise in (x, z).
float SignedArea(const std::vector<Vector2>& p) {
  // Shoelace sum: (0, 0), (1, 0), (1, 1), (0, 1) add up to 2 and give an area of 1; walked the
  // other way they give -1.
  float area = 0.f;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vector2& a = p[i];
    const Vector2& b = p[(i + 1) % p.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return 0.5f * area;
}

// Twice the signed area of the triangle o, a, b: positive for a counter-clockwise turn, 0 when the
// points lie on one line.
float Cross(const Vector2& o, const Vector2& a, const Vector2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Expects a, b, c counter-clockwise. Points on an edge count as inside, so a corner that merely
// touches a candidate ear blocks it too.
bool InTriangle(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c) {
  return Cross(a, b, p) >= 0.f && Cross(b, c, p) >= 0.f && Cross(c, a, p) >= 0.f;
}

// Ear clipping of a counter-clockwise simple polygon into triangles of outline indices. Good enough
// for the small outlines our models use (tens of corners).
std::vector<uint32_t> Triangulate(const std::vector<Vector2>& p) {
  // The outline indices not clipped yet. Each pass removes one ear or ends the loop, so a full run
  // turns n corners into n - 2 triangles, six corners into four for example.
  std::vector<uint32_t> left(p.size());
  for (size_t i = 0; i < p.size(); ++i) left[i] = static_cast<uint32_t>(i);
  std::vector<uint32_t> triangles;
  size_t guard = 0;
  while (left.size() > 3 && guard++ < p.size() * p.size()) {
    bool clipped = false;
    for (size_t i = 0; i < left.size(); ++i) {
      const uint32_t a = left[(i + left.size() - 1) % left.size()], b = left[i],
                     c = left[(i + 1) % left.size()];
      if (Cross(p[a], p[b], p[c]) <= 1e-9f) continue;  // reflex or flat corner
      bool empty = true;
      // An ear may be cut only when no other remaining corner lies in it; otherwise its triangle
      // could cover ground outside the outline.
      for (uint32_t k : left)
        if (k != a && k != b && k != c && InTriangle(p[k], p[a], p[b], p[c])) {
          empty = false;
          break;
        }
      if (!empty) continue;
      triangles.insert(triangles.end(), {a, b, c});
      // Removing a corner changes the angles at its neighbours, so the search starts again from
      // the first remaining corner.
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // a degenerate outline: keep what was clipped
  }
  if (left.size() == 3) triangles.insert(triangles.end(), {left[0], left[1], left[2]});
  return triangles;
}

}  // namespace

Mesh Mesh::RoundedBox(const Vector3& size, float radius, int bevelSegments, const Color& color) {
  Mesh mesh;
  const Vector3 h = 0.5f * glm::abs(size);
  // Half sizes are taken from the absolute size so that the upper bound is never below 0, as
  // std::clamp requires. The bound in turn keeps `inner` from going negative, which the clamp in
  // `round` depends on.
  radius = std::clamp(radius, 0.f, std::min({h.x, h.y, h.z}));
  bevelSegments = std::max(bevelSegments, 1);
  const Vector3 inner = h - Vector3(radius);
  // Grid coordinates along each axis: the flat middle plus the bevel steps at both ends. The steps
  // are placed so that the corner rays sit at even angles once pushed out to the rounding radius.
  auto ticks = [&](float in) {
    std::vector<float> t;
    for (int k = bevelSegments; k >= 1; --k)
      t.push_back(-(in + radius * std::tan(0.25f * kPi * static_cast<float>(k) / bevelSegments)));
    t.push_back(-in);
    t.push_back(in);
    for (int k = 1; k <= bevelSegments; ++k)
      t.push_back(in + radius * std::tan(0.25f * kPi * static_cast<float>(k) / bevelSegments));
    return t;
  };
  // Size 1, radius 0.1 and 2 bevel segments give -0.5, -0.441, -0.4, 0.4, 0.441, 0.5 on each axis,
  // so 5 by 5 cells per side. With radius 0 the bevel ticks coincide, AddFace drops their empty
  // cells and a plain box remains.
  const std::vector<float> axisTicks[3] = {ticks(inner.x), ticks(inner.y), ticks(inner.z)};
  auto round = [&](Vector3 p) {
    // The nearest point of the inner box is the centre of rounding, and p moves along the line
    // from it to distance `radius`. With the numbers above, (0.5, 0.5, 0) has centre (0.4, 0.4, 0)
    // and lands near (0.471, 0.471, 0), while points over the flat middle stay put.
    const Vector3 q = glm::clamp(p, -inner, inner);
    const Vector3 d = p - q;
    const float len = glm::length(d);
    return len > 1e-9f ? q + radius * d / len : p;
  };
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (float side : {-1.f, 1.f}) {
      const auto& tu = axisTicks[u];
      const auto& tv = axisTicks[v];
      for (size_t i = 0; i + 1 < tu.size(); ++i)
        for (size_t j = 0; j + 1 < tv.size(); ++j) {
          Vector3 corners[4];
          const float cu[4] = {tu[i], tu[i + 1], tu[i + 1], tu[i]};
          const float cv[4] = {tv[j], tv[j], tv[j + 1], tv[j + 1]};
          for (int c = 0; c < 4; ++c) {
            Vector3 p(0.f);
            p[axis] = side * h[axis];
            p[u] = cu[c];
            p[v] = cv[c];
            corners[c] = round(p);
          }
          // Corner patches are slightly bent; halving them keeps every face planar.
          const Vector3 inside(0.f);
          mesh.AddFace({corners[0], corners[1], corners[2]}, inside, color);
          mesh.AddFace({corners[0], corners[2], corners[3]}, inside, color);
        }
    }
  }
  return mesh;
}

Mesh Mesh::Cone(float bottomRadius, float topRadius, float height, int segments, const Color& color) {
  Mesh mesh;
  segments = std::max(segments, 3);
  const float y0 = -0.5f * height, y1 = 0.5f * height;
  const Vector3 inside(0.f);
  std::vector<Vector3> bottom, top;
  for (int s = 0; s < segments; ++s) {
    const float a = 2.f * kPi * s / segments;
    bottom.emplace_back(bottomRadius * std::cos(a), y0, bottomRadius * std::sin(a));
    top.emplace_back(topRadius * std::cos(a), y1, topRadius * std::sin(a));
  }
  for (int s = 0; s < segments; ++s) {
    const int n = (s + 1) % segments;
    // An end with next to no radius shrinks to a point on the axis: its sides become triangles and
    // its cap is left out below. Between two real radii the quads are planar, because their bottom
    // and top edges are parallel.
    if (topRadius <= 1e-6f)
      mesh.AddFace({bottom[s], bottom[n], Vector3(0.f, y1, 0.f)}, inside, color);
    else if (bottomRadius <= 1e-6f)
      mesh.AddFace({Vector3(0.f, y0, 0.f), top[n], top[s]}, inside, color);
    else
      mesh.AddFace({bottom[s], bottom[n], top[n], top[s]}, inside, color);
  }
  if (bottomRadius > 1e-6f) mesh.AddFace(bottom, inside, color);
  if (topRadius > 1e-6f) mesh.AddFace(top, inside, color);
  return mesh;
}

Mesh Mesh::Dome(float radius, int segments, int rings, const Color& color) {
  Mesh mesh;
  segments = std::max(segments, 3);
  rings = std::max(rings, 1);
  for (int r = 0; r < rings; ++r)
    AddBand(mesh, Vector3(0.f), radius, 0.5f * kPi * r / rings, 0.5f * kPi * (r + 1) / rings, segments,
            color);
  std::vector<Vector3> floor;
  for (int s = 0; s < segments; ++s)
    floor.push_back(SpherePoint(Vector3(0.f), radius, 0.5f * kPi, 2.f * kPi * s / segments));
  // The origin lies in the plane of the floor and could not tell up from down, so a point halfway
  // up the dome is used and the floor faces downwards.
  mesh.AddFace(floor, Vector3(0.f, radius * 0.5f, 0.f), color);
  return mesh;
}

Mesh Mesh::Torus(float majorRadius, float minorRadius, int segments, int sides, const Color& color) {
  Mesh mesh;
  segments = std::max(segments, 3);
  sides = std::max(sides, 3);
  // `s` steps along the ring and `t` around the tube. One step past the end comes back to the
  // starting angle, give or take rounding, so the loops need no modulo.
  auto point = [&](int s, int t) {
    const float a = 2.f * kPi * s / segments, b = 2.f * kPi * t / sides;
    const float ring = majorRadius + minorRadius * std::cos(b);
    return Vector3(ring * std::cos(a), minorRadius * std::sin(b), ring * std::sin(a));
  };
  for (int s = 0; s < segments; ++s) {
    // The centre of the tube between the two ring steps lies inside every quad of this step.
    const float mid = 2.f * kPi * (s + 0.5f) / segments;
    // The origin would not do: it lies in the hole, in front of the faces that line it, and those
    // would be turned the wrong way.
    const Vector3 inside(majorRadius * std::cos(mid), 0.f, majorRadius * std::sin(mid));
    for (int t = 0; t < sides; ++t)
      mesh.AddFace({point(s, t), point(s + 1, t), point(s + 1, t + 1), point(s, t + 1)}, inside, color);
  }
  return mesh;
}

Mesh Mesh::Extrusion(const std::vector<Vector2>& outline, float height, const Color& color) {
  Mesh mesh;
  if (outline.size() < 3) return mesh;
  std::vector<Vector2> p = outline;
  // From here on the outline runs counter-clockwise, which both the outward side of the walls and
  // the ear test in Triangulate rely on.
  if (SignedArea(p) < 0.f) std::reverse(p.begin(), p.end());
  const float y0 = -0.5f * height, y1 = 0.5f * height;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vector2& a = p[i];
    const Vector2& b = p[(i + 1) % p.size()];
    // For a counter-clockwise outline in (x, z) the outside of edge a->b is its right-hand side.
    const Vector2 edge = b - a;
    // The edge from (0, 0) to (1, 0) gives (0, -1), away from a body at positive z. Two equal
    // corners have no direction, but their wall has no area and is dropped.
    const Vector2 outward =
        glm::length(edge) > 1e-9f ? Vector2(edge.y, -edge.x) / glm::length(edge) : Vector2(0.f);
    // A point 0.1 behind the middle of the wall. In a narrow outline it may fall beyond the far
    // side, which does no harm, since AddFace only asks on which side of the wall's plane it lies.
    const Vector2 mid = 0.5f * (a + b) - 0.1f * outward;
    mesh.AddFace({{a.x, y0, a.y}, {b.x, y0, b.y}, {b.x, y1, b.y}, {a.x, y1, a.y}}, Vector3(mid.x, 0.f, mid.y),
                 color);
  }
  const std::vector<uint32_t> tris = Triangulate(p);
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    const Vector2 &a = p[tris[i]], &b = p[tris[i + 1]], &c = p[tris[i + 2]];
    // The point at half height is below the top cap and above the bottom one, so the same triangle
    // faces up here and down in the next call.
    mesh.AddFace({{a.x, y1, a.y}, {b.x, y1, b.y}, {c.x, y1, c.y}}, Vector3(a.x, 0.f, a.y), color);
    mesh.AddFace({{a.x, y0, a.y}, {b.x, y0, b.y}, {c.x, y0, c.y}}, Vector3(a.x, 0.f, a.y), color);
  }
  return mesh;
}

void Mesh::Append(const Mesh& part, const glm::mat4& transform, bool recolor, const Color& color) {
  // Read before any vertex is added, because the part counts from its own first vertex: with 24
  // vertices here, its index 5 becomes 29.
  const auto base = static_cast<uint32_t>(Positions.size());
  // The inverse transpose keeps normals at right angles to their faces under uneven scaling; it
  // needs an invertible transform. Outward normals stay outward even when mirrored, so only the
  // winding has to be turned.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  // A mirroring transform turns the faces inside out unless their winding is reversed as well.
  const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.f;
  for (int i = 0; i < part.VertexCount(); ++i) {
    Positions.push_back(Vector3(transform * glm::vec4(part.Positions[i], 1.f)));
    // A part without enough normals or colours gets an upward normal and white for the rest, which
    // keeps the three arrays equally long.
    const Vector3 n =
        i < static_cast<int>(part.Normals.size()) ? normalMatrix * part.Normals[i] : Vector3(0, 1, 0);
    Normals.push_back(glm::length(n) > 1e-12f ? glm::normalize(n) : n);
    Colors.push_back(
        recolor ? color : (i < static_cast<int>(part.Colors.size()) ? part.Colors[i] : Color(1, 1, 1, 1)));
  }
  for (size_t i = 0; i + 2 < part.Indices.size(); i += 3) {
    Indices.push_back(base + part.Indices[i]);
    // For a mirrored part the second and third corners change places, so (0, 1, 2) is stored as
    // (0, 2, 1).
    Indices.push_back(base + part.Indices[mirrored ? i + 2 : i + 1]);
    Indices.push_back(base + part.Indices[mirrored ? i + 1 : i + 2]);
  }
  MarkChanged();
}

void Mesh::SetColor(const Color& color) {
  // Sizing by the positions also fills in a colour array that was missing or too short.
  Colors.assign(Positions.size(), color);
  MarkChanged();
}

// The largest distance from the origin on each axis, not half the width: a mesh from x = -1 to 3
// gives 3. An empty mesh gives 0.
Vector3 Mesh::HalfExtents() const {
  Vector3 h(0.f);
  for (const Vector3& p : Positions) h = glm::max(h, glm::abs(p));
  return h;
}

}  // namespace af
