#pragma once
// A clean engine core and physics layer for each test, and builders for objects with one volume and
// a component that writes down the trigger reports it gets.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/CoreTestSupport.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace af::test {

// Writes "<object>.Enter(<other object>)" (or Stay, Exit) and runs an optional action on each report.
class TriggerProbe : public Component {
 public:
  explicit TriggerProbe(EventLog& log) : log_(log) {}
  std::function<void(const char* kind, Component& other)> Action;

  void OnTriggerEnter(Component& other) override { Note("Enter", other); }
  void OnTriggerStay(Component& other) override { Note("Stay", other); }
  void OnTriggerExit(Component& other) override { Note("Exit", other); }

 private:
  void Note(const char* kind, Component& other) {
    log_.Add(GetGameObject().Name() + "." + kind + "(" + other.GetGameObject().Name() + ")");
    if (Action) Action(kind, other);
  }
  EventLog& log_;
};

// The core's reset puts the physics world back too.
class PhysicsTest : public CoreTest {
 protected:
  GameObject* Object(const std::string& name, const Vector3& position, Transform* parent = nullptr) {
    auto* o = GameObject::Create(name, parent);
    o->GetTransform().SetPosition(position);
    return o;
  }
  SphereCollider* Sphere(const std::string& name, const Vector3& position, float radius,
                         bool trigger = true) {
    auto* c = Object(name, position)->AddComponent<SphereCollider>();
    c->Radius = radius;
    c->IsTrigger = trigger;
    return c;
  }
  BoxCollider* Box(const std::string& name, const Vector3& position, const Vector3& size,
                   bool trigger = false) {
    auto* c = Object(name, position)->AddComponent<BoxCollider>();
    c->Size = size;
    c->IsTrigger = trigger;
    return c;
  }
  TriggerProbe* Listen(Component* c) { return c->GetGameObject().AddComponent<TriggerProbe>(log_); }

  std::vector<std::string> Step() {
    Physics::Step();
    return log_.Take();
  }
};

}  // namespace af::test
