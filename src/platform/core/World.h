#pragma once
// The process-wide registry of scene objects: creates and destroys them, finds them, and runs the
// per-frame component phases for the main loop.
//
// Destruction is deferred: Destroy marks the object (with its children) or the component as
// destroyed at once, so its Life().alive is false, Refs to it read null, lookups skip it and it is
// inactive for the rest of the frame (no more Update, LateUpdate or routine resumes). Its OnDisable
// and OnDestroy run, and its memory is released, in the deferred-destruction phase at the end of the
// frame, never in the middle of an update.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace af {

class World {
 public:
  static World& Get();

  World() = default;
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);

  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // Destroys at once, with the callbacks; for tests and shutdown. Called from inside another
  // object's OnDisable or OnDestroy it falls back to Destroy.
  void DestroyImmediate(GameObject* object);
  void DestroyImmediate(Component* component);
  // Destroys every object at once, with the callbacks; for tests and shutdown.
  void Reset();

  // Keeps the object's whole tree through scene loads: the mark belongs to the root of its tree.
  void DontDestroyOnLoad(GameObject& object);
  bool IsDontDestroyOnLoad(const GameObject& object) const;

  // The first component of class T in creation order of the objects (and in order of addition on
  // one object), among objects active in the hierarchy unless includeInactive.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& o : objects_) {
      if (!o || o->destroyed_ || (!includeInactive && !o->ActiveInHierarchy())) continue;
      if (auto* t = o->template GetComponent<T>()) return t;
    }
    return nullptr;
  }
  // Every component of class T in that order. The world keeps, for each class asked for, the list of
  // its components in world order, made by one walk on the first search and kept up as components
  // come and go, so a search costs what it finds and not a cast of every component in the scene.
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    const TypeIndex& index = IndexOf(typeid(T), &CastTo<T>);
    std::vector<T*> found;
    found.reserve(index.entries.size());
    for (const TypeEntry& e : index.entries) {
      if (e.object->destroyed_ || e.component->destroyed_ ||
          (!includeInactive && !e.object->ActiveInHierarchy()))
        continue;
      found.push_back(static_cast<T*>(e.cast));
    }
    return found;
  }
  // The same search as a walk over every object and component; what FindObjectsOfType must always
  // agree with (tests).
  template <class T>
  std::vector<T*> ScanObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> found;
    for (const auto& o : objects_) {
      if (!o || o->destroyed_ || (!includeInactive && !o->ActiveInHierarchy())) continue;
      o->CollectComponents(found);
    }
    return found;
  }
  // Active objects only, as in a scene search.
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  GameObject* Find(std::string_view name) const;

  std::vector<GameObject*> RootObjects() const;
  // Objects not destroyed.
  int ObjectCount() const;
  int PendingDestroyCount() const;

  // Main-loop phases. Each runs over the components registered when it starts: a component added
  // during the phase first takes part in the next frame. Start runs for every component due, before
  // the first Update of the frame.
  void UpdateComponents();
  void LateUpdateComponents();
  // The deferred-destruction phase.
  void FlushDestroyed();
  // The scene change: destroys, with their callbacks, every root not kept by DontDestroyOnLoad.
  void DestroySceneObjects();

 private:
  friend class GameObject;
  friend class Component;

  // One class's components: in world order (by object, then by place on the object), each with its
  // object and itself cast to the class.
  struct TypeEntry {
    GameObject* object;
    Component* component;
    void* cast;
  };
  using Cast = void* (*)(Component*);
  struct TypeIndex {
    Cast cast = nullptr;
    std::vector<TypeEntry> entries;
  };
  template <class T>
  static void* CastTo(Component* c) {
    return dynamic_cast<T*>(c);
  }
  const TypeIndex& IndexOf(std::type_index type, Cast cast) const;

  void Register(Component* component);
  void Unregister(Component* component);
  void MarkDestroyed(GameObject* object);
  void DestroyObjectNow(GameObject* root);
  void DestroyComponentNow(Component* component);
  void CollectSubtree(GameObject* root, std::vector<GameObject*>& out) const;
  void Compact();

  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null slots until compacted
  std::vector<Component*> updateList_;                // order of addition; null slots until compacted
  std::vector<GameObject*> pendingObjects_;
  std::vector<Component*> pendingComponents_;
  uint64_t nextId_ = 0;
  int liveObjects_ = 0;
  int64_t unstarted_ = 0;  // registered components whose Start has not run
  int iterating_ = 0;      // phases running; slots are not compacted meanwhile
  int teardownDepth_ = 0;  // nested OnDisable/OnDestroy calls of a destruction
  bool holes_ = false;     // some slot was emptied since the last compaction
  mutable std::unordered_map<std::type_index, TypeIndex> typeIndexes_;
};

}  // namespace af
