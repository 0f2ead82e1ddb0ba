#pragma once
// Components by name, so that prefab files can list them: each name maps to a factory that adds
// the component to an object and fills it from the file's properties. The engine layer registers
// its own components (meshes, UI widgets, colliders); the game registers its components at start.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/PrefabProps.h"

namespace af {

class Component;
class GameObject;
class PrefabMemo;

// What a factory can reach while a prefab instance is being built.
class PrefabContext {
 public:
  virtual ~PrefabContext() = default;
  // The root object of the instance being built.
  virtual GameObject& Root() = 0;
  // An object of this instance by its path of names below the root ("Panel/Title"); "" is the root.
  // Only meaningful once the whole tree exists, so references between objects are resolved in
  // AfterBuild callbacks.
  virtual GameObject* Find(std::string_view path) = 0;
  // Runs `fn` once the whole tree of the instance is built and before Instantiate returns.
  virtual void AfterBuild(std::function<void()> fn) = 0;
  // Per-prefab storage for what a factory resolves once and reuses for every instance (see
  // PrefabMemo); null when the instance is not built from a loaded prefab.
  virtual PrefabMemo* Memo() { return nullptr; }
  // The resource path of the prefab being built, for messages; empty when unknown.
  virtual std::string_view PrefabPath() const { return {}; }
};

// Adds the component to `owner` and fills it; returns it, or null with the reason logged.
using ComponentFactory =
    std::function<Component*(GameObject& owner, const PrefabProps& props, PrefabContext& ctx)>;

class ComponentRegistry {
 public:
  // A second registration under one name replaces the first.
  static void Register(std::string name, ComponentFactory factory);
  static const ComponentFactory* Find(std::string_view name);
  static std::vector<std::string> Names();
};

}  // namespace af
