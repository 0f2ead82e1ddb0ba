#pragma once
// Base of every behaviour attached to a GameObject. The world calls the lifecycle in this order:
// Awake when the component first sits on an object active in the hierarchy, then OnEnable; Start
// once before its first Update; Update and LateUpdate each frame while the object is active and the
// component enabled; OnDisable and OnDestroy on the way out. Components are owned by their object.
#include <cstdint>

#include "platform/core/Disposable.h"
#include "platform/core/ObjectLife.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineHandle.h"

namespace af {

class GameObject;
class Transform;
class World;

class Component {
 public:
  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& GetGameObject() const { return *gameObject_; }
  Transform& GetTransform() const;

  bool Enabled() const { return enabled_; }
  // OnEnable or OnDisable follow at once when the object is active in the hierarchy.
  void SetEnabled(bool enabled);
  // Enabled, not destroyed, on an object active in the hierarchy: what Update needs.
  bool IsActiveAndEnabled() const;

  // False from the moment the component or its object is destroyed.
  const LifeToken& Life() const { return life_; }
  bool IsDestroyed() const { return destroyed_; }

  // Registrations that end with the component, right after its OnDestroy.
  CompositeDisposable& Disposables() { return disposables_; }

  // Starts a routine owned by this component. The routine stops when the component is destroyed or
  // its object leaves the active hierarchy; disabling the component alone does not stop it. An
  // object that is not active in the hierarchy starts nothing (the routine is dropped, with a warning).
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();
  int RunningRoutineCount() const;

  // Trigger reports, called by the physics layer with the other collider's component.
  virtual void OnTriggerEnter(Component& other) { (void)other; }
  virtual void OnTriggerStay(Component& other) { (void)other; }
  virtual void OnTriggerExit(Component& other) { (void)other; }

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class World;

  // Delivers Awake, OnEnable or OnDisable so that the callbacks match the current state; safe to call
  // again from inside a callback.
  void Reconcile();
  void Invoke(void (Component::*callback)(), const char* what);

  GameObject* gameObject_ = nullptr;
  LifeToken life_;
  CompositeDisposable disposables_;
  int64_t updateIndex_ = -1;   // slot in the world's update list
  int64_t pendingIndex_ = -1;  // slot in the world's list of components to destroy
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableDelivered_ = false;  // OnEnable was called and OnDisable not yet
  bool started_ = false;
  bool destroyed_ = false;
  bool startedRoutines_ = false;
};

}  // namespace af
