#pragma once
// A loaded prefab: the parsed file and its build plan, a tree of nodes with their names, tags,
// poses and component lists resolved once, so that making an instance does no JSON work. Shared
// by Resources between every user of one path; immutable apart from its factories' memo.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/PrefabMemo.h"
#include "platform/assets/PrefabProps.h"
#include "platform/codec/JsonValue.h"
#include "platform/codec/Result.h"
#include "platform/core/Types.h"

namespace af {

class Prefab;

struct PrefabComponentPlan {
  std::string Type;
  PrefabProps Props;
  bool Enabled = true;
  // Looked up in the registry at the first instance (factories may be registered after a load);
  // registry entries are never removed, so the pointer stays valid.
  mutable const ComponentFactory* Factory = nullptr;
  mutable bool Reported = false;  // an unknown type is logged once per plan, not per instance
};

struct PrefabNode {
  std::string Name;
  std::string Tag;
  bool Active = true;
  Vector3 Position{0.f};
  Quaternion Rotation{1.f, 0.f, 0.f, 0.f};
  Vector3 Scale{1.f};
  // Which of the fields above the file gave; a nested prefab keeps its own values for the rest.
  bool HasName = false, HasTag = false, HasActive = false, HasPosition = false, HasRotation = false,
       HasScale = false;
  // Set when this node is an instance of another prefab ("prefab": "Prefabs/InGame/Ant").
  std::shared_ptr<const Prefab> Nested;
  std::vector<PrefabComponentPlan> Components;
  std::vector<PrefabNode> Children;
};

class Prefab {
 public:
  // Resolves the path of a nested prefab; null (with the reason logged) when it cannot be loaded.
  using NestedLoader = std::function<std::shared_ptr<const Prefab>(std::string_view path)>;

  // Builds the plan of a parsed prefab file. A node that is not an object fails the whole prefab;
  // odd fields (a position that is not three numbers) are logged and left at their defaults.
  static Result<std::shared_ptr<Prefab>> Build(std::string path, JsonValue document,
                                               const NestedLoader& loadNested);

  const std::string& Path() const { return path_; }
  const PrefabNode& Root() const { return root_; }
  const JsonValue& Document() const { return document_; }
  // The file's own named mesh definitions ("meshes": {"Chunk": {...}}); null when absent.
  const JsonValue* NamedMesh(std::string_view name) const;
  PrefabMemo& Memo() const { return memo_; }

 private:
  Prefab() = default;

  std::string path_;
  JsonValue document_;
  PrefabNode root_;
  mutable PrefabMemo memo_;
};

}  // namespace af
