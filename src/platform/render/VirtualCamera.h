#pragma once
// A camera placement the CameraBrain can show: it follows a target at an offset with damping, may
// aim at a look-at target, and has its own field of view. Its own transform is its pose; the brain
// carries the pose of the live one (the highest priority) over to the real camera, blending on a
// change.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Types.h"

namespace af {

class VirtualCamera : public Component {
 public:
  VirtualCamera();
  ~VirtualCamera() override;
  VirtualCamera(const VirtualCamera&) = delete;
  VirtualCamera& operator=(const VirtualCamera&) = delete;
  // Every virtual camera a world search would find, in its order.
  static std::vector<VirtualCamera*> All();

  // The highest enabled priority is live; ties go to the one activated last.
  int Priority = 0;
  // Null: the camera stays where its transform puts it.
  Ref<GameObject> Follow;
  // Null (or cleared): the camera keeps the rotation it has.
  Ref<GameObject> LookAt;
  // Added in world space to the follow target's position.
  Vector3 FollowOffset{0.f, 5.f, -8.f};
  // Per world axis, roughly the seconds to close the distance to the target's offset point;
  // 0 follows rigidly.
  Vector3 Damping{0.f, 0.f, 0.f};
  // Added to the look-at target's position to make the point aimed at.
  Vector3 TrackedObjectOffset{0.f, 0.f, 0.f};
  // Vertical, in degrees; plain so the game's tweens can drive it.
  float FieldOfView = 60.f;

  // Moves the pose for a step of `dt` seconds; the brain calls it each LateUpdate for every enabled
  // virtual camera, so a standby camera is where it should be when it goes live. The first step
  // after an enable snaps without damping.
  void UpdatePose(float dt);
  // Drops the damping history: the next step snaps.
  void SnapNextUpdate() { snap_ = true; }
  // Order of activation, for ties of priority.
  uint64_t ActivationSerial() const { return activation_; }

 protected:
  void OnEnable() override;

 private:
  uint64_t activation_ = 0;
  bool snap_ = true;
};

}  // namespace af
