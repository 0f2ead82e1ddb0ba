/*
 * Moves a capsule in sub-steps against the physics world's volumes. Move syncs the volumes and
 * hands over to MoveSynced, which fits the probe, reads the object's position, alternates a step
 * with Resolve, and writes the position back once at the end. Supported then decides grounding
 * from the final position alone.
 */
#include "platform/physics/CharacterMover.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace af {
namespace {

// With a radius of 0.5 a step is at most 0.25, so 64 steps cover 16 units; a longer move gets
// longer steps.
constexpr int kMaxSubSteps = 64;
constexpr int kPushIterations = 4;
// A push ends this far outside the surface, so that the next test starts clear of it.
constexpr float kSeparation = 1e-4f;
// cos 60 degrees: steeper surfaces are walls, not ground.
constexpr float kMinGroundNormalY = 0.5f;

bool Blocks(const Collider& collider, const Transform& self) {
  const Transform& t = collider.GetTransform();
  return !collider.IsTrigger && &t != &self && !t.IsChildOf(self);
}

}  // namespace

// The capsule's Bullet shape and object, rebuilt when Radius or Height change; never in the world.
struct CharacterMover::Probe {
  float radius = -1, height = -1;
  std::unique_ptr<btCapsuleShape> shape;
  btCollisionObject object;

  void Fit(float r, float h) {
    if (shape && r == radius && h == height) return;
    radius = r;
    height = h;
    // Bullet takes the distance between the cap centres: height 2 with radius 0.5 gives 1.
    shape = std::make_unique<btCapsuleShape>(r, h - 2.f * r);
    object.setCollisionShape(shape.get());
  }
  void Place(const Vector3& middle) {
    object.setWorldTransform(
        btTransform(btQuaternion::getIdentity(), btVector3(middle.x, middle.y, middle.z)));
  }
};

CharacterMover::CharacterMover() : probe_(std::make_unique<Probe>()) {}

CharacterMover::~CharacterMover() = default;

// Uses the fitted height, not Height, so Fit must have run first.
float CharacterMover::Bottom(const Vector3& position) const {
  return position.y + Center.y - probe_->height * 0.5f;
}

void CharacterMover::Move(const Vector3& displacement) {
  Physics::SyncTransforms();
  MoveSynced(displacement);
}

void CharacterMover::MoveSynced(const Vector3& displacement) {
  // A NaN or infinite displacement leaves both the position and the grounded state as they were.
  if (!std::isfinite(displacement.x) || !std::isfinite(displacement.y) || !std::isfinite(displacement.z))
    return;
  const float radius = std::max(Radius, 1e-3f);
  probe_->Fit(radius, std::max(Height, 2.f * radius));

  Transform& transform = GetTransform();
  Vector3 position = transform.Position();
  const float length = glm::length(displacement);
  // Length 1 with radius 0.5 gives 1 / 0.25 = 4 steps; zero length still gives one, which keeps
  // the division below valid.
  const int steps = std::clamp(static_cast<int>(std::ceil(length / (0.5f * radius))), 1, kMaxSubSteps);
  const Vector3 step = displacement / static_cast<float>(steps);
  // A capsule that starts sunk into something (a prop moved onto it) is pushed out even when it
  // does not move.
  Resolve(position);
  for (int i = 0; i < steps; ++i) {
    position += step;
    Resolve(position);
  }
  grounded_ = Supported(position);
  transform.SetPosition(position);
}

void CharacterMover::Resolve(Vector3& position) {
  const Transform& self = GetTransform();
  for (int iteration = 0; iteration < kPushIterations; ++iteration) {
    probe_->Place(position + Center);
    PhysicsWorld::Contact deepest{nullptr, Vector3(0.f), 0.f};
    PhysicsWorld::Get().ProbeContacts(
        probe_->object,
        [&](const PhysicsWorld::Contact& c) {
          if (!Blocks(*c.collider, self)) return;
          // Depth starts at 0, so a contact that does not overlap never causes a push.
          if (c.depth > deepest.depth) deepest = c;
        },
        true);
    if (!deepest.collider) break;
    // One push can sink the capsule into a neighbouring volume, as in a corner, so the next pass
    // probes again.
    position += deepest.normal * (deepest.depth + kSeparation);
  }
  const float ground = Physics::GroundHeight();
  // The plane comes last, so it wins over a push that pointed downwards.
  if (const float bottom = Bottom(position); bottom < ground) position.y += ground - bottom;
}

bool CharacterMover::Supported(const Vector3& position) {
  if (Bottom(position) <= Physics::GroundHeight() + GroundDistance) return true;
  const Transform& self = GetTransform();
  // Lowered because Resolve leaves the capsule slightly clear of the surface it rests on.
  probe_->Place(position + Center - Vector3(0, GroundDistance, 0));
  bool supported = false;
  PhysicsWorld::Get().ProbeContacts(
      probe_->object,
      [&](const PhysicsWorld::Contact& c) {
        if (!Blocks(*c.collider, self)) return;
        if (c.normal.y >= kMinGroundNormalY) supported = true;
      },
      true);
  return supported;
}

}  // namespace af
