#pragma once
// The collision shapes of scene objects: prefabs and game code set them up, and while a collider is
// enabled on an object active in the hierarchy the physics layer keeps a volume for it, built from
// these fields at each step. Sizes are in the object's local space and scale with the object.
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Types.h"

namespace af {

class Mesh;
class PhysicsWorld;

class Collider : public Component {
 public:
  ~Collider() override;

  // Offset of the shape from the object's origin.
  Vector3 Center{0.f};
  // Triggers report overlaps and never block a mover.
  bool IsTrigger = false;
  // Which layers this volume is on and which it meets: two volumes pair only when each one's mask
  // has a layer of the other. Loose blocks, for one, never need to meet each other. Both are read
  // when the volume is enabled.
  uint32_t Layer = 1u;
  uint32_t LayerMask = ~0u;

  // True while the physics layer holds a volume for this collider.
  bool IsRegistered() const { return physicsSerial_ != 0; }

 protected:
  // Subclasses that override these must call them: they add and drop the volume.
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  // The registration this collider holds; a collider enabled again gets a new one, so that the
  // pairs of the old registration can never be taken for pairs of the new.
  uint32_t physicsSerial_ = 0;
  int physicsSlot_ = -1;
};

class BoxCollider : public Collider {
 public:
  Vector3 Size{1.f};
};

// The radius scales with the largest of the object's three scale factors.
class SphereCollider : public Collider {
 public:
  float Radius = 0.5f;
};

// The radius scales with the larger of the two scale factors across the axis, the height with the
// one along it.
class CapsuleCollider : public Collider {
 public:
  float Radius = 0.5f;
  // Full length including both caps.
  float Height = 2.f;
  // The axis the capsule runs along: 0 = x, 1 = y, 2 = z.
  int Direction = 1;
};

// A shape made from a mesh. The physics layer always uses the convex hull of its vertices: the game
// needs only convex pieces, and a concave shape could not be tested against another concave one.
class MeshCollider : public Collider {
 public:
  std::shared_ptr<Mesh> SharedMesh;
  bool Convex = true;
};

}  // namespace af
