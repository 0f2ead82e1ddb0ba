#pragma once
// Moves an object as an upright capsule that walls and solid props stop and that stands on the
// ground. Move takes the displacement in small sub-steps (at most half the radius each, so nothing
// thinner than the capsule is crossed) and after each one pushes the capsule out of every solid
// (non-trigger) volume it has sunk into, deepest first, which leaves the part of the motion along a
// wall: the capsule slides. The ground is the plane y = Physics::GroundHeight() plus any solid volume
// below; the capsule never ends below the plane. The mover keeps no position of its own, so a tween
// may move the object between calls. It is not a trigger volume: give the object a trigger collider
// for its contacts. Solid colliders on the mover's own object and its descendants are ignored.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Types.h"

namespace af {

class CharacterMover : public Component {
 public:
  CharacterMover();
  ~CharacterMover() override;

  float Radius = 0.5f;
  // Full length including both caps; raised to 2 * Radius when shorter.
  float Height = 2.f;
  // Offset of the capsule's middle from the object's position, in world axes: the capsule stays
  // upright whatever the object's rotation, and the object's scale does not change it.
  Vector3 Center{0.f};
  // A support this close below the capsule still counts as ground.
  float GroundDistance = 0.05f;

  void Move(const Vector3& displacement);
  // Move for a caller that moves many movers in one go: it brings the volumes up to date itself
  // (Physics::SyncTransforms) once before the first of them, so each move does not do it again.
  void MoveSynced(const Vector3& displacement);
  // True after a Move that ended on the ground plane or on a solid volume below (a surface less
  // steep than 60 degrees).
  bool IsGrounded() const { return grounded_; }

 private:
  struct Probe;

  void Resolve(Vector3& position);
  bool Supported(const Vector3& position);
  float Bottom(const Vector3& position) const;

  std::unique_ptr<Probe> probe_;
  bool grounded_ = false;
};

}  // namespace af
