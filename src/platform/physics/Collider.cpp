#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"

namespace af {

Collider::~Collider() {
  // OnDisable normally drops the volume first; this covers a collider torn down without its
  // callbacks, so that the physics layer never holds a pointer to freed memory.
  if (physicsSlot_ >= 0) PhysicsWorld::Get().Unregister(*this);
}

void Collider::OnEnable() {
  PhysicsWorld::Get().Register(*this);
}

void Collider::OnDisable() {
  PhysicsWorld::Get().Unregister(*this);
}

}  // namespace af
