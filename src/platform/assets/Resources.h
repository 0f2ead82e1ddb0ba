#pragma once
// Resources by path, as the game names them ("Prefabs/Food/" + name): prefab files under the
// resources root (path + ".json"), loaded once, kept while anyone holds them, and instantiated
// through ComponentRegistry from their pre-resolved build plan.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/Prefab.h"
#include "platform/codec/JsonValue.h"

namespace af {

class GameObject;
class Transform;

class Resources {
 public:
  // The shared prefab of `path`; null when the file is missing or broken, with an error logged that
  // names the file (and, for a broken file, the line and column). A failure is logged once until the
  // next UnloadUnused.
  static std::shared_ptr<const Prefab> Load(std::string_view path);
  // A new instance under `parent` (the scene root when null) with the prefab's local pose. Its
  // components' Awake and OnEnable run once the whole tree and its AfterBuild callbacks are done.
  // An unknown component type is logged and skipped. Null when the prefab is null.
  static GameObject* Instantiate(const std::shared_ptr<const Prefab>& prefab, Transform* parent = nullptr);
  static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
  // A prefab file exists for `path` (loaded or on disk).
  static bool Exists(std::string_view path);
  // Drops cached prefabs, meshes and materials nobody else holds, and forgets past failures.
  // Returns how many prefabs went.
  static int UnloadUnused();
  // Drops every cache (tests, scene resets). Prefabs still held elsewhere stay valid.
  static void Clear();
  static int CachedPrefabCount();

  // A JSON file under the root (path + ".json"), parsed once and shared; null when missing or broken
  // (logged). Used for shared mesh files and materials.
  static std::shared_ptr<const JsonValue> LoadJson(std::string_view path);

  // The resources root: AppPaths::AssetsDir() unless set; setting it clears the caches.
  static void SetRoot(std::filesystem::path root);
  // Back to AppPaths::AssetsDir(), clearing the caches (tests that set a root restore it).
  static void UseDefaultRoot();
  static std::filesystem::path Root();
  static std::filesystem::path FileOf(std::string_view path);
};

}  // namespace af
