/*
 * Forwards every call to the single PhysicsWorld, which the first call creates, so this facade
 * holds no state of its own.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

namespace af {

void Physics::Step() {
  PhysicsWorld::Get().Step();
}

void Physics::SyncTransforms() {
  PhysicsWorld::Get().SyncTransforms();
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, bool includeTriggers) {
  return PhysicsWorld::Get().OverlapSphere(center, radius, includeTriggers);
}

float Physics::GroundHeight() {
  return PhysicsWorld::Get().GroundHeight();
}

void Physics::SetGroundHeight(float y) {
  PhysicsWorld::Get().SetGroundHeight(y);
}

int Physics::VolumeCount() {
  return PhysicsWorld::Get().VolumeCount();
}

// A pair whose collider was disabled since the last step still counts until the next one.
int Physics::OverlapCount() {
  return PhysicsWorld::Get().OverlapCount();
}

// Volumes stay registered, and reports already queued by a running step still go out.
void Physics::Reset() {
  PhysicsWorld::Get().Reset();
}

}  // namespace af
