/*
 * Owns the scene objects and drives their components through Start, Update, LateUpdate and
 * teardown. Destroy only marks and queues; FlushDestroyed later runs the callbacks and frees the
 * memory, while DestroyImmediate does both on the spot unless a teardown is already under way.
 * Objects and components remember their slots in the lists, so removal empties a slot instead of
 * shifting the rest, and Compact closes the gaps once no phase is walking them. Type lists are
 * built on the first search for a type and kept in step by Register and Unregister, which rely on
 * that stable order.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"

namespace af {

namespace {
// OnDestroy handlers may destroy more objects; this many rounds of that in one flush means a loop.
constexpr int kMaxFlushRounds = 64;
}  // namespace

World& World::Get() {
  // Never destroyed: at exit the components' destructors could reach singletons already gone.
  // GameApp and the tests call Reset to end the objects with their callbacks.
  static auto* world = new World;
  return *world;
}

World::~World() {
  Reset();
}

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
  std::unique_ptr<GameObject> object(new GameObject(std::move(name), ++nextId_));
  GameObject* raw = object.get();
  raw->worldIndex_ = static_cast<int64_t>(objects_.size());
  objects_.push_back(std::move(object));
  ++liveObjects_;
  if (parent) raw->transform_.SetParent(parent, false);
  return raw;
}

void World::Destroy(GameObject* object) {
  if (!object || object->destroyed_) return;
  MarkDestroyed(object);
  object->pendingIndex_ = static_cast<int64_t>(pendingObjects_.size());
  pendingObjects_.push_back(object);
}

void World::Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  component->destroyed_ = true;
  component->life_->alive = false;
  component->pendingIndex_ = static_cast<int64_t>(pendingComponents_.size());
  pendingComponents_.push_back(component);
}

void World::DestroyImmediate(GameObject* object) {
  if (!object) return;
  // Tearing an object down inside another teardown's callbacks could free what the outer one is
  // still walking; deferring is always safe.
  if (teardownDepth_ > 0) {
    Destroy(object);
    return;
  }
  // An object already queued by Destroy may come here too: its queue slot is emptied through
  // pendingIndex_ when it is freed, so the next flush skips it.
  DestroyObjectNow(object);
  Compact();
}

void World::DestroyImmediate(Component* component) {
  if (!component) return;
  if (teardownDepth_ > 0) {
    Destroy(component);
    return;
  }
  DestroyComponentNow(component);
  Compact();
}

void World::Reset() {
  for (int round = 0; round < kMaxFlushRounds && liveObjects_ + PendingDestroyCount() > 0; ++round) {
    for (size_t i = 0; i < objects_.size(); ++i) {
      GameObject* o = objects_[i].get();
      if (o && !o->transform_.parent_) DestroyObjectNow(o);
    }
    FlushDestroyed();
  }
  pendingObjects_.clear();
  pendingComponents_.clear();
  Compact();
}

void World::DontDestroyOnLoad(GameObject& object) {
  object.transform_.Root().gameObject_->dontDestroyOnLoad_ = true;
}

bool World::IsDontDestroyOnLoad(const GameObject& object) const {
  const Transform* t = &object.transform_;
  while (t->parent_) t = t->parent_;
  return t->gameObject_->dontDestroyOnLoad_;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o && o->ActiveInHierarchy() && o->CompareTag(tag)) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  for (const auto& o : objects_)
    if (o && o->ActiveInHierarchy() && o->CompareTag(tag)) found.push_back(o.get());
  return found;
}

GameObject* World::Find(std::string_view name) const {
  for (const auto& o : objects_)
    if (o && o->ActiveInHierarchy() && o->Name() == name) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::RootObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& o : objects_)
    if (o && !o->destroyed_ && !o->transform_.parent_) roots.push_back(o.get());
  return roots;
}

int World::ObjectCount() const {
  return static_cast<int>(
      std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o && !o->destroyed_; }));
}

int World::PendingDestroyCount() const {
  auto live = [](const auto* p) { return p != nullptr; };
  return static_cast<int>(std::count_if(pendingObjects_.begin(), pendingObjects_.end(), live) +
                          std::count_if(pendingComponents_.begin(), pendingComponents_.end(), live));
}

void World::UpdateComponents() {
  ++iterating_;
  // Callbacks may append to the list, so the count is fixed first: with 10 components, one added
  // by a Start gets index 10 and is left out of both loops.
  const size_t count = updateList_.size();
  // Every Start due this frame runs before the first Update, so a Start may prepare what another
  // component's Update reads.
  if (unstarted_ > 0) {
    for (size_t i = 0; i < count; ++i) {
      Component* c = updateList_[i];
      if (!c || c->started_ || !c->IsActiveAndEnabled()) continue;
      // Set before the call, so that a component removed during its own Start is not taken off
      // unstarted_ a second time by Unregister. An inactive one stays unstarted and keeps this
      // pass running in later frames.
      c->started_ = true;
      --unstarted_;
      c->Invoke(&Component::Start, "Start");
    }
  }
  for (size_t i = 0; i < count; ++i) {
    Component* c = updateList_[i];
    if (c && c->started_ && c->IsActiveAndEnabled()) c->Invoke(&Component::Update, "Update");
  }
  --iterating_;
}

void World::LateUpdateComponents() {
  ++iterating_;
  const size_t count = updateList_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = updateList_[i];
    // A component added during Update is already inside this count; the started_ test keeps it out
    // until its Start has run.
    if (c && c->started_ && c->IsActiveAndEnabled()) c->Invoke(&Component::LateUpdate, "LateUpdate");
  }
  --iterating_;
}

void World::FlushDestroyed() {
  for (int round = 0; round < kMaxFlushRounds && (!pendingComponents_.empty() || !pendingObjects_.empty());
       ++round) {
    // Teardown may queue more, so the loop goes by index and rereads the size. Components queued
    // by the object pass below wait for another round.
    for (size_t i = 0; i < pendingComponents_.size(); ++i) {
      Component* c = pendingComponents_[i];
      if (!c) continue;
      pendingComponents_[i] = nullptr;
      c->pendingIndex_ = -1;
      DestroyComponentNow(c);
    }
    pendingComponents_.clear();
    for (size_t i = 0; i < pendingObjects_.size(); ++i) {
      GameObject* o = pendingObjects_[i];
      if (!o) continue;
      pendingObjects_[i] = nullptr;
      o->pendingIndex_ = -1;
      DestroyObjectNow(o);
    }
    pendingObjects_.clear();
  }
  if (!pendingComponents_.empty() || !pendingObjects_.empty())
    Log::Error("objects destroy one another from OnDestroy without end; the rest waits for the next frame");
  Compact();
}

void World::DestroySceneObjects() {
  // Destroy only marks and queues, so objects_ is not altered under this loop; the callbacks,
  // which may create objects, run in the flush.
  for (const auto& o : objects_)
    if (o && !o->transform_.parent_ && !o->dontDestroyOnLoad_) Destroy(o.get());
  FlushDestroyed();
}

const World::TypeIndex& World::IndexOf(std::type_index type, Cast cast) const {
  auto [it, made] = typeIndexes_.try_emplace(type);
  TypeIndex& index = it->second;
  // Objects are walked in slot order, which gives the sorted list EntriesOf needs. Entries marked
  // destroyed are included and left for the search to filter. The cast is kept so that Register
  // and Unregister can test components without knowing the type.
  if (made) {
    index.cast = cast;
    for (const auto& o : objects_) {
      if (!o) continue;
      for (const auto& c : o->components_)
        if (void* t = cast(c.get())) index.entries.push_back({o.get(), c.get(), t});
    }
  }
  return index;
}

namespace {

// The entries of `object` in a list in world order: compaction renumbers objects but keeps their
// order, and a new object comes after every other.
template <class Entries>
auto EntriesOf(Entries& entries, const GameObject* object) {
  // For world indexes 0, 2, 2, 5 and an object at 2 the range covers the two middle entries; for
  // one at 3 it is empty and sits before the 5, which is where an insert belongs.
  const int64_t at = object->WorldIndex();
  const auto first = std::lower_bound(entries.begin(), entries.end(), at,
                                      [](const auto& e, int64_t w) { return e.object->WorldIndex() < w; });
  const auto last = std::upper_bound(first, entries.end(), at,
                                     [](int64_t w, const auto& e) { return w < e.object->WorldIndex(); });
  return std::make_pair(first, last);
}

}  // namespace

void World::Register(Component* component) {
  component->updateIndex_ = static_cast<int64_t>(updateList_.size());
  updateList_.push_back(component);
  ++unstarted_;
  // A component is registered as the last one on its object.
  for (auto& [type, index] : typeIndexes_)
    if (void* t = index.cast(component)) {
      const auto range = EntriesOf(index.entries, component->gameObject_);
      index.entries.insert(range.second, {component->gameObject_, component, t});
    }
}

// Must run while the component and its object still exist: the search reads WorldIndex through the
// entries, and the dynamic_cast behind index.cast would no longer find the derived class once the
// base destructor is running.
void World::Unregister(Component* component) {
  for (auto& [type, index] : typeIndexes_) {
    if (!index.cast(component)) continue;
    const auto range = EntriesOf(index.entries, component->gameObject_);
    const auto it =
        std::find_if(range.first, range.second, [&](const TypeEntry& e) { return e.component == component; });
    if (it != range.second) index.entries.erase(it);
  }
  if (component->updateIndex_ >= 0) {
    updateList_[static_cast<size_t>(component->updateIndex_)] = nullptr;
    component->updateIndex_ = -1;
    holes_ = true;
    if (!component->started_) --unstarted_;
  }
  if (component->pendingIndex_ >= 0) {
    pendingComponents_[static_cast<size_t>(component->pendingIndex_)] = nullptr;
    component->pendingIndex_ = -1;
  }
}

void World::MarkDestroyed(GameObject* object) {
  if (!object->destroyed_) {
    object->destroyed_ = true;
    object->life_->alive = false;
    for (auto& c : object->components_) {
      c->destroyed_ = true;
      c->life_->alive = false;
    }
  }
  // The walk goes on below an object already marked, since a child may have been attached after
  // the mark.
  for (Transform* child : object->transform_.children_) MarkDestroyed(child->gameObject_);
}

// Parents come before their children: A with children B and C, and D under B, gives A, B, D, C.
// DestroyObjectNow walks this backwards to free C, D, B, A.
void World::CollectSubtree(GameObject* root, std::vector<GameObject*>& out) const {
  out.push_back(root);
  for (Transform* child : root->transform_.children_) CollectSubtree(child->gameObject_, out);
}

void World::DestroyObjectNow(GameObject* root) {
  if (root->finalized_) return;
  MarkDestroyed(root);
  std::vector<GameObject*> subtree;
  CollectSubtree(root, subtree);
  // Set on the whole tree before any callback, so that a nested request for one of these objects
  // or its components returns early instead of tearing it down twice.
  for (GameObject* o : subtree) o->finalized_ = true;

  ++teardownDepth_;
  auto& scheduler = RoutineScheduler::Default();
  // Every OnDisable of the tree comes before any OnDestroy, as when a live tree is deactivated.
  for (GameObject* o : subtree) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->enableDelivered_) {
        c->enableDelivered_ = false;
        c->Invoke(&Component::OnDisable, "OnDisable");
      }
      if (c->startedRoutines_) scheduler.StopAllOwnedBy(c->life_);
    }
  }
  for (GameObject* o : subtree) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      // A component that never woke (its object was never active) never saw its Awake either.
      if (c->awoken_) c->Invoke(&Component::OnDestroy, "OnDestroy");
      c->disposables_.Dispose();
    }
  }
  --teardownDepth_;

  // Done only now, so the handlers could still see the parent; a surviving parent must not keep a
  // pointer to a freed child.
  root->transform_.Detach();
  // Children first, so that no destructor finds its parent already freed.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* o = *it;
    for (auto& c : o->components_) Unregister(c.get());
    if (o->pendingIndex_ >= 0) {
      pendingObjects_[static_cast<size_t>(o->pendingIndex_)] = nullptr;
      o->pendingIndex_ = -1;
    }
    --liveObjects_;
    holes_ = true;
    objects_[static_cast<size_t>(o->worldIndex_)].reset();
  }
}

void World::DestroyComponentNow(Component* component) {
  GameObject* o = component->gameObject_;
  // A component of an object being torn down goes with its object.
  if (o->finalized_) return;
  component->destroyed_ = true;
  component->life_->alive = false;
  ++teardownDepth_;
  if (component->enableDelivered_) {
    component->enableDelivered_ = false;
    component->Invoke(&Component::OnDisable, "OnDisable");
  }
  if (component->startedRoutines_) RoutineScheduler::Default().StopAllOwnedBy(component->life_);
  if (component->awoken_) component->Invoke(&Component::OnDestroy, "OnDestroy");
  component->disposables_.Dispose();
  --teardownDepth_;
  Unregister(component);
  auto& list = o->components_;
  // Looked up after the callbacks, because they may have changed the list; erasing keeps the order
  // of the rest, as the type lists expect.
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == component; });
  if (it != list.end()) list.erase(it);
}

// During a phase holes_ stays set, so the work is left to a later call. Closing the gap in A,
// empty, C moves C from 2 to 1; the stored indexes must be rewritten with it, or later removals
// would empty the wrong slot. Type lists hold pointers in the same relative order and need no
// change.
void World::Compact() {
  if (iterating_ > 0 || !holes_) return;
  holes_ = false;
  std::erase_if(objects_, [](const auto& o) { return !o; });
  for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldIndex_ = static_cast<int64_t>(i);
  std::erase_if(updateList_, [](const Component* c) { return !c; });
  for (size_t i = 0; i < updateList_.size(); ++i) updateList_[i]->updateIndex_ = static_cast<int64_t>(i);
}

}  // namespace af
