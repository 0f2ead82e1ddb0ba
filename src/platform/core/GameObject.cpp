#include "platform/core/GameObject.h"

#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/World.h"

namespace af {

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return World::Get().CreateGameObject(std::move(name), parent);
}

GameObject::GameObject(std::string name, uint64_t id)
    : name_(std::move(name)), id_(id), transform_(*this), life_(std::make_shared<ObjectLife>()) {}

GameObject::~GameObject() {
  life_->alive = false;
  // Later components may refer to earlier ones in their destructors, so they go in reverse order.
  while (!components_.empty()) components_.pop_back();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshHierarchy();
}

Component* GameObject::GetComponentAt(int index) const {
  if (index < 0 || index >= ComponentCount()) return nullptr;
  return components_[static_cast<size_t>(index)].get();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(component));
  World::Get().Register(raw);
  raw->Reconcile();
}

void GameObject::RefuseComponent() const {
  Log::Error("AddComponent refused: " + name_ + " is destroyed");
}

GameObject* GameObject::ParentObject() const {
  return transform_.Parent() ? &transform_.Parent()->GetGameObject() : nullptr;
}

void GameObject::OnParentChanged() {
  RefreshHierarchy();
}

void GameObject::RefreshHierarchy() {
  const GameObject* parent = ParentObject();
  const bool active = activeSelf_ && (!parent || parent->activeInHierarchy_);
  if (active == activeInHierarchy_) return;
  activeInHierarchy_ = active;
  if (destroyed_) return;
  // Indexed loops: the callbacks may add components or children, and every step is idempotent.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    c->Reconcile();
    // Leaving the active hierarchy stops the routines, as it does for a disabled scene object.
    if (!activeInHierarchy_ && c->startedRoutines_) RoutineScheduler::Default().StopAllOwnedBy(c->life_);
  }
  for (size_t i = 0; i < transform_.children_.size(); ++i)
    transform_.children_[i]->gameObject_->RefreshHierarchy();
}

}  // namespace af
