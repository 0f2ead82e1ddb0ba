#pragma once
// The collision shapes of scene objects, as data: prefabs and game code set them up, and the
// physics layer builds its trigger volumes from them. Sizes are in the object's local space.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Types.h"

namespace af {

class Mesh;

class Collider : public Component {
 public:
  // Offset of the shape from the object's origin.
  Vector3 Center{0.f};
  // Triggers report overlaps and never block a mover.
  bool IsTrigger = false;
};

class BoxCollider : public Collider {
 public:
  Vector3 Size{1.f};
};

class SphereCollider : public Collider {
 public:
  float Radius = 0.5f;
};

class CapsuleCollider : public Collider {
 public:
  float Radius = 0.5f;
  // Full length including both caps.
  float Height = 2.f;
  // The axis the capsule runs along: 0 = x, 1 = y, 2 = z.
  int Direction = 1;
};

// A shape made from a mesh; the physics layer uses its convex hull when Convex is set.
class MeshCollider : public Collider {
 public:
  std::shared_ptr<Mesh> SharedMesh;
  bool Convex = true;
};

}  // namespace af
