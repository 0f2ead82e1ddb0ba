#include "platform/render/FlatVertices.h"

#include <array>
#include <cstring>
#include <unordered_map>

#include "platform/render/Mesh.h"

namespace af {

namespace {

// Positions are shared only where they are bit for bit the same.
struct PositionKey {
  std::array<uint32_t, 3> bits;
  bool operator==(const PositionKey&) const = default;
};

struct PositionHash {
  size_t operator()(const PositionKey& k) const {
    uint64_t h = 1469598103934665603ull;
    for (uint32_t b : k.bits) h = (h ^ b) * 1099511628211ull;
    return static_cast<size_t>(h);
  }
};

PositionKey KeyOf(const Vector3& p) {
  PositionKey key{};
  std::memcpy(key.bits.data(), &p.x, sizeof(float) * 3);
  return key;
}

}  // namespace

FlatVertices FlatVertices::From(const Mesh& mesh) {
  FlatVertices out;
  const int n = mesh.VertexCount();
  const auto normalOf = [&](uint32_t i) {
    return i < mesh.Normals.size() ? mesh.Normals[i] : Vector3(0.f, 1.f, 0.f);
  };
  const auto colorOf = [&](uint32_t i) {
    return i < mesh.Colors.size() ? mesh.Colors[i] : Color(1, 1, 1, 1);
  };

  // One vertex per distinct position to begin with; none of them carries a face yet.
  std::vector<uint32_t> shared(static_cast<size_t>(n));
  std::unordered_map<PositionKey, uint32_t, PositionHash> byPosition;
  byPosition.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const auto [it, added] =
        byPosition.try_emplace(KeyOf(mesh.Positions[i]), static_cast<uint32_t>(out.Vertices.size()));
    if (added) out.Vertices.push_back({mesh.Positions[i], normalOf(i), colorOf(i)});
    shared[static_cast<size_t>(i)] = it->second;
  }
  std::vector<bool> claimed(out.Vertices.size(), false);

  out.Indices.reserve(mesh.Indices.size());
  for (size_t t = 0; t + 2 < mesh.Indices.size(); t += 3) {
    const uint32_t corners[3] = {mesh.Indices[t], mesh.Indices[t + 1], mesh.Indices[t + 2]};
    const Vector3 normal = normalOf(corners[2]);
    const Color color = colorOf(corners[2]);
    // Turning a triangle's corners round keeps its winding: any corner can be the last one, if its
    // vertex is still free or already shows this very face.
    int last = -1;
    for (int k : {2, 0, 1}) {
      const uint32_t v = shared[corners[k]];
      if (!claimed[v] || (out.Vertices[v].Normal == normal && out.Vertices[v].Tint == color)) {
        last = k;
        break;
      }
    }
    uint32_t lastVertex;
    if (last < 0) {
      // Every corner already ends a different face: this one gets a copy of its own.
      last = 2;
      lastVertex = static_cast<uint32_t>(out.Vertices.size());
      out.Vertices.push_back({mesh.Positions[corners[2]], normal, color});
      claimed.push_back(true);
    } else {
      lastVertex = shared[corners[last]];
      out.Vertices[lastVertex].Normal = normal;
      out.Vertices[lastVertex].Tint = color;
      claimed[lastVertex] = true;
    }
    out.Indices.push_back(shared[corners[(last + 1) % 3]]);
    out.Indices.push_back(shared[corners[(last + 2) % 3]]);
    out.Indices.push_back(lastVertex);
  }
  return out;
}

}  // namespace af
