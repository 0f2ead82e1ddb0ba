#pragma once
// Meshes built from prefab descriptors ({"shape": "roundedBox", "size": [1, 1, 1], "color": "#F4A"}),
// shared by descriptor: two descriptors with the same text give the same Mesh object, so every
// renderer that uses it falls into one instanced draw. Named definitions live in a prefab's own
// "meshes" table or in shared files under Meshes/ ("Meshes/Food:Crumb").
#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/PrefabProps.h"
#include "platform/render/Mesh.h"

namespace af {

class Prefab;

class MeshLibrary {
 public:
  // The mesh for `descriptor`: an inline descriptor object, or a string naming a definition of
  // `owner`'s "meshes" table ("Chunk") or of a shared file ("Meshes/Food:Chunk"). Null with
  // `error` set when the descriptor names nothing or has an unknown shape.
  static std::shared_ptr<Mesh> Resolve(const JsonValue& descriptor, const Prefab* owner, std::string& error);
  // Builds a new mesh from a descriptor object, uncached (parts of merged meshes, tests).
  static Result<Mesh> BuildMesh(const PrefabProps& descriptor, const Prefab* owner);
  // The shapes a descriptor may name.
  static const char* const* ShapeNames();

  // Drops the meshes no renderer holds any more; returns how many went.
  static int UnloadUnused();
  static void Clear();
  static int CachedCount();
};

}  // namespace af
