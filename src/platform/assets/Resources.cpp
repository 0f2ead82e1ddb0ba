#include "platform/assets/Resources.h"

#include <deque>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/assets/MaterialLibrary.h"
#include "platform/assets/MeshLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/storage/AppPaths.h"

namespace af {

namespace {

struct Cache {
  std::optional<std::filesystem::path> root;
  std::unordered_map<std::string, std::shared_ptr<const Prefab>> prefabs;
  std::unordered_map<std::string, std::shared_ptr<const JsonValue>> json;
  // Paths whose failure was already logged.
  std::unordered_set<std::string> failed;
  // Prefabs being loaded right now, to refuse a prefab that nests itself.
  std::vector<std::string> loading;
};

Cache& State() {
  static Cache cache;
  return cache;
}

// Reads and parses one file; the error names the file.
Result<JsonValue> ReadJsonFile(std::string_view path) {
  const std::filesystem::path file = Resources::FileOf(path);
  std::ifstream in(file, std::ios::binary);
  if (!in) return Fail("resource \"" + std::string(path) + "\" not found (" + file.string() + ")");
  std::stringstream text;
  text << in.rdbuf();
  auto parsed = JsonValue::Parse(text.str());
  if (!parsed) return Fail(file.string() + ": " + parsed.Error());
  return std::move(parsed).Value();
}

void LogFailureOnce(const std::string& path, const std::string& message) {
  if (State().failed.insert(path).second) Log::Error(message);
}

class InstanceContext final : public PrefabContext {
 public:
  InstanceContext(GameObject& root, const Prefab& prefab, std::vector<std::function<void()>>& after)
      : root_(root), prefab_(prefab), after_(after) {}

  GameObject& Root() override { return root_; }
  GameObject* Find(std::string_view path) override {
    GameObject* at = &root_;
    while (!path.empty() && at) {
      const size_t slash = path.find('/');
      const std::string_view name = path.substr(0, slash);
      path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
      GameObject* next = nullptr;
      for (Transform* child : at->GetTransform().Children())
        if (child->GetGameObject().Name() == name) {
          next = &child->GetGameObject();
          break;
        }
      at = next;
    }
    return at;
  }
  void AfterBuild(std::function<void()> fn) override { after_.push_back(std::move(fn)); }
  PrefabMemo* Memo() override { return &prefab_.Memo(); }
  std::string_view PrefabPath() const override { return prefab_.Path(); }

 private:
  GameObject& root_;
  const Prefab& prefab_;
  std::vector<std::function<void()>>& after_;
};

// Builds one instance. The first object it creates is the instance's root, which stays inactive
// while the tree is built, so that no component wakes before its siblings and children exist and
// the AfterBuild references are resolved.
class Builder {
 public:
  explicit Builder(std::vector<std::function<void()>>& after) : after_(after) {}

  // Builds the whole tree of `prefab` under `parent`; the root's pose comes from the file. A root
  // that is itself a nested prefab shares its object with that prefab's root.
  GameObject* BuildPrefab(const Prefab& prefab, Transform* parent) {
    const PrefabNode& root = prefab.Root();
    GameObject* object = root.Nested ? BuildPrefab(*root.Nested, parent) : Create(root.Name, parent);
    // Factories may keep the context for their AfterBuild callbacks, so it lives as long as the builder.
    InstanceContext& ctx = contexts_.emplace_back(*object, prefab, after_);
    Fill(root, *object, prefab, ctx);
    return object;
  }

  bool RootActive() const { return rootActive_; }

 private:
  GameObject* Create(const std::string& name, Transform* parent) {
    GameObject* object = GameObject::Create(name, parent);
    if (!root_) {
      root_ = object;
      object->SetActive(false);
    }
    return object;
  }

  // Applies `node` to `object` (created for it or from its nested prefab), adds its components and
  // builds its children.
  void Fill(const PrefabNode& node, GameObject& object, const Prefab& prefab, InstanceContext& ctx) {
    if (node.HasName) object.SetName(node.Name);
    if (node.HasTag) object.SetTag(node.Tag);
    Transform& t = object.GetTransform();
    if (node.HasPosition || !node.Nested) t.SetLocalPosition(node.Position);
    if (node.HasRotation || !node.Nested) t.SetLocalRotation(node.Rotation);
    if (node.HasScale || !node.Nested) t.SetLocalScale(node.Scale);
    for (const PrefabComponentPlan& plan : node.Components) {
      if (!plan.Factory) plan.Factory = ComponentRegistry::Find(plan.Type);
      if (!plan.Factory) {
        if (!plan.Reported) {
          plan.Reported = true;
          Log::Warn("prefab " + prefab.Path() + ": unknown component \"" + plan.Type + "\" on \"" +
                    object.Name() + "\" skipped");
        }
        continue;
      }
      Component* component = (*plan.Factory)(object, plan.Props, ctx);
      if (component && !plan.Enabled) component->SetEnabled(false);
    }
    for (const PrefabNode& child : node.Children) {
      GameObject* childObject = child.Nested ? BuildPrefab(*child.Nested, &t) : Create(child.Name, &t);
      Fill(child, *childObject, prefab, ctx);
    }
    if (node.HasActive || !node.Nested) {
      // Objects below the held root cost no callbacks here; the root's own flag waits for the end.
      if (&object == root_)
        rootActive_ = node.Active;
      else
        object.SetActive(node.Active);
    }
  }

  std::vector<std::function<void()>>& after_;
  std::deque<InstanceContext> contexts_;
  GameObject* root_ = nullptr;
  bool rootActive_ = true;
};

}  // namespace

std::filesystem::path Resources::Root() {
  return State().root ? *State().root : AppPaths::AssetsDir();
}

void Resources::SetRoot(std::filesystem::path root) {
  Clear();
  State().root = std::move(root);
}

void Resources::UseDefaultRoot() {
  Clear();
  State().root.reset();
}

std::filesystem::path Resources::FileOf(std::string_view path) {
  return Root() / (std::string(path) + ".json");
}

std::shared_ptr<const Prefab> Resources::Load(std::string_view path) {
  Cache& cache = State();
  const std::string key(path);
  if (auto it = cache.prefabs.find(key); it != cache.prefabs.end()) return it->second;
  if (cache.failed.count(key)) return nullptr;
  for (const std::string& open : cache.loading)
    if (open == key) {
      LogFailureOnce(key, "prefab " + key + " nests itself");
      return nullptr;
    }
  auto document = ReadJsonFile(path);
  if (!document) {
    LogFailureOnce(key, "prefab load failed: " + document.Error());
    return nullptr;
  }
  cache.loading.push_back(key);
  auto built =
      Prefab::Build(key, std::move(document).Value(), [](std::string_view nested) { return Load(nested); });
  cache.loading.pop_back();
  if (!built) {
    LogFailureOnce(key, "prefab " + FileOf(path).string() + ": " + built.Error());
    return nullptr;
  }
  std::shared_ptr<const Prefab> prefab = std::move(built).Value();
  cache.prefabs.emplace(key, prefab);
  return prefab;
}

GameObject* Resources::Instantiate(const std::shared_ptr<const Prefab>& prefab, Transform* parent) {
  if (!prefab) {
    Log::Error("Instantiate of a null prefab");
    return nullptr;
  }
  std::vector<std::function<void()>> after;
  Builder builder(after);
  GameObject* root = builder.BuildPrefab(*prefab, parent);
  // A callback may register more; they run too, in order.
  for (size_t i = 0; i < after.size(); ++i) {
    auto fn = std::move(after[i]);
    fn();
  }
  root->SetActive(builder.RootActive());
  return root;
}

GameObject* Resources::Instantiate(std::string_view path, Transform* parent) {
  auto prefab = Load(path);
  return prefab ? Instantiate(prefab, parent) : nullptr;
}

bool Resources::Exists(std::string_view path) {
  if (State().prefabs.count(std::string(path))) return true;
  std::error_code ec;
  return std::filesystem::is_regular_file(FileOf(path), ec);
}

int Resources::UnloadUnused() {
  Cache& cache = State();
  int dropped = 0;
  // A nested prefab is held by its parent; dropping the parent may free it, so repeat until stable.
  for (bool again = true; again;) {
    again = false;
    for (auto it = cache.prefabs.begin(); it != cache.prefabs.end();) {
      if (it->second.use_count() == 1) {
        it = cache.prefabs.erase(it);
        ++dropped;
        again = true;
      } else {
        ++it;
      }
    }
  }
  for (auto it = cache.json.begin(); it != cache.json.end();)
    it = it->second.use_count() == 1 ? cache.json.erase(it) : std::next(it);
  cache.failed.clear();
  MeshLibrary::UnloadUnused();
  MaterialLibrary::UnloadUnused();
  return dropped;
}

void Resources::Clear() {
  Cache& cache = State();
  cache.prefabs.clear();
  cache.json.clear();
  cache.failed.clear();
  MeshLibrary::Clear();
  MaterialLibrary::Clear();
}

int Resources::CachedPrefabCount() {
  return static_cast<int>(State().prefabs.size());
}

std::shared_ptr<const JsonValue> Resources::LoadJson(std::string_view path) {
  Cache& cache = State();
  const std::string key(path);
  if (auto it = cache.json.find(key); it != cache.json.end()) return it->second;
  if (cache.failed.count(key)) return nullptr;
  auto document = ReadJsonFile(path);
  if (!document) {
    LogFailureOnce(key, "resource load failed: " + document.Error());
    return nullptr;
  }
  auto shared = std::make_shared<const JsonValue>(std::move(document).Value());
  cache.json.emplace(key, shared);
  return shared;
}

}  // namespace af
