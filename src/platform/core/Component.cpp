/*
 * Keeps a component's lifecycle callbacks in step with its state and runs its routines. Reconcile
 * compares what the component should be with what has been delivered, and closes the gap through
 * Invoke, which logs exceptions. Routines go to the shared scheduler under the component's life
 * token, by which they are later stopped and counted.
 */
#include "platform/core/Component.h"

#include <exception>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"

namespace af {

Component::Component() : life_(std::make_shared<ObjectLife>()) {}

Component::~Component() {
  life_->alive = false;
}

Transform& Component::GetTransform() const {
  return gameObject_->GetTransform();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled || destroyed_) return;
  enabled_ = enabled;
  if (gameObject_) Reconcile();
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (destroyed_ || !gameObject_ || !gameObject_->ActiveInHierarchy()) {
    Log::Warn("routine not started: " + (gameObject_ ? gameObject_->Name() : std::string("?")) +
              " is not active or is destroyed");
    return {};
  }
  startedRoutines_ = true;
  return RoutineScheduler::Default().Start(std::move(routine), life_);
}

void Component::StopRoutine(RoutineHandle& handle) {
  handle.Stop();
  handle = {};
}

void Component::StopAllRoutines() {
  if (startedRoutines_) RoutineScheduler::Default().StopAllOwnedBy(life_);
}

int Component::RunningRoutineCount() const {
  return startedRoutines_ ? RoutineScheduler::Default().CountOwnedBy(life_) : 0;
}

void Component::Reconcile() {
  if (destroyed_ || !gameObject_) return;
  if (!awoken_ && gameObject_->ActiveInHierarchy()) {
    // Set before the call, so that a Reconcile from inside Awake does not deliver it twice.
    awoken_ = true;
    Invoke(&Component::Awake, "Awake");
  }
  // Worked out after Awake, which may itself have disabled or destroyed the component; OnEnable is
  // then left out.
  const bool enable = awoken_ && enabled_ && !destroyed_ && gameObject_->ActiveInHierarchy();
  if (enable && !enableDelivered_) {
    // Set first, so that if OnEnable disables the component, the nested Reconcile sees it as
    // delivered and answers with OnDisable.
    enableDelivered_ = true;
    Invoke(&Component::OnEnable, "OnEnable");
  } else if (!enable && enableDelivered_) {
    enableDelivered_ = false;
    Invoke(&Component::OnDisable, "OnDisable");
  }
}

void Component::Invoke(void (Component::*callback)(), const char* what) {
  // One faulty component must not take the frame down: the fault is logged and the others go on.
  try {
    (this->*callback)();
  } catch (const std::exception& e) {
    Log::Error(std::string(what) + " of a component on " + gameObject_->Name() + " threw: " + e.what());
  } catch (...) {
    Log::Error(std::string(what) + " of a component on " + gameObject_->Name() + " threw");
  }
}

}  // namespace af
