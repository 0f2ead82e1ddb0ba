#pragma once
// A scene object: a name, a tag, an active flag, a Transform and the components attached to it.
// Objects are owned by the World; game code keeps a Ref to one across frames, never a raw pointer.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectLife.h"
#include "platform/core/Transform.h"

namespace af {

class GameObject {
 public:
  // A new active object at the origin of `parent` (or of the world), registered with World::Get().
  static GameObject* Create(std::string name, Transform* parent = nullptr);

  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  // Activating calls Awake (the first time) and OnEnable of the enabled components of this object and
  // of every descendant that becomes active in the hierarchy; deactivating calls OnDisable and stops
  // the routines of their components.
  void SetActive(bool active);
  bool ActiveSelf() const { return activeSelf_; }
  // Active here and in every ancestor, and not destroyed.
  bool ActiveInHierarchy() const { return activeInHierarchy_ && !destroyed_; }

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  // Adds a component built from `args`. On an object active in the hierarchy its Awake and OnEnable
  // run before this returns; its Start comes in the next Update phase. A destroyed object takes no
  // component: null is returned.
  template <class T, class... A>
  T* AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "a component derives from af::Component");
    if (destroyed_) {
      RefuseComponent();
      return nullptr;
    }
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }

  // Lookups skip destroyed components, and destroyed objects.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    CollectComponents(found);
    return found;
  }
  // This object first, then its descendants depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (destroyed_ || (!includeInactive && !ActiveInHierarchy())) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const Transform* child : transform_.Children())
      if (auto* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* o = this; o; o = o->ParentObject()) {
      if (o->destroyed_ || (!includeInactive && !o->ActiveInHierarchy())) continue;
      if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }

  int ComponentCount() const { return static_cast<int>(components_.size()); }
  Component* GetComponentAt(int index) const;

  // alive turns false the moment the object is destroyed (World::Destroy), before its callbacks run.
  const LifeToken& Life() const { return life_; }
  bool IsDestroyed() const { return destroyed_; }
  // The object's place in the world's list, which keeps the order of creation.
  int64_t WorldIndex() const { return worldIndex_; }

  // Creation serial, unique for the run.
  uint64_t Id() const { return id_; }

 private:
  friend class World;
  friend class Transform;
  friend class Component;

  GameObject(std::string name, uint64_t id);

  void Attach(std::unique_ptr<Component> component);
  void RefuseComponent() const;
  GameObject* ParentObject() const;
  // Called by the transform after a parent change: the object may enter or leave the active hierarchy.
  void OnParentChanged();
  // Brings this object and its descendants to the active-in-hierarchy state their flags imply.
  void RefreshHierarchy();

  template <class T>
  void CollectComponents(std::vector<T*>& found) const {
    for (const auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
  }
  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (destroyed_ || (!includeInactive && !ActiveInHierarchy())) return;
    CollectComponents(found);
    for (const Transform* child : transform_.Children())
      child->GetGameObject().CollectInChildren(found, includeInactive);
  }

  std::string name_;
  std::string tag_ = "Untagged";
  uint64_t id_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  LifeToken life_;
  int64_t worldIndex_ = -1;    // slot in the world's object list
  int64_t pendingIndex_ = -1;  // slot in the world's list of objects to destroy
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool finalized_ = false;  // its OnDisable and OnDestroy have run
  bool dontDestroyOnLoad_ = false;
};

}  // namespace af
