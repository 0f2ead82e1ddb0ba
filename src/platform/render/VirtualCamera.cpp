#include "platform/render/VirtualCamera.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/LiveList.h"
#include "platform/core/Transform.h"

namespace af {

namespace {

uint64_t activations = 0;

// The camera brain looks at all of them each frame.
LiveList<VirtualCamera>& VirtualCameras() {
  static LiveList<VirtualCamera> cameras;
  return cameras;
}

// The share of the remaining distance covered in `dt`, so that about 99% is covered after `damping`
// seconds: an exponential approach whatever the frame rate.
float Approach(float damping, float dt) {
  if (damping <= 0.f) return 1.f;
  constexpr float kLn100 = 4.60517f;
  return 1.f - std::exp(-kLn100 / damping * dt);
}

}  // namespace

VirtualCamera::VirtualCamera() {
  VirtualCameras().Add(this);
}
VirtualCamera::~VirtualCamera() {
  VirtualCameras().Remove(this);
}
std::vector<VirtualCamera*> VirtualCamera::All() {
  return VirtualCameras().InWorldOrder();
}

void VirtualCamera::OnEnable() {
  activation_ = ++activations;
  snap_ = true;
}

void VirtualCamera::UpdatePose(float dt) {
  Transform& self = GetTransform();
  if (GameObject* target = Follow.Get()) {
    const Vector3 wanted = target->GetTransform().Position() + FollowOffset;
    Vector3 position = self.Position();
    if (snap_) {
      position = wanted;
    } else {
      const Vector3 delta = wanted - position;
      position += Vector3(delta.x * Approach(Damping.x, dt), delta.y * Approach(Damping.y, dt),
                          delta.z * Approach(Damping.z, dt));
    }
    self.SetPosition(position);
  }
  if (GameObject* target = LookAt.Get()) {
    const Vector3 aim = target->GetTransform().Position() + TrackedObjectOffset;
    if (glm::length(aim - self.Position()) > 1e-5f) self.LookAt(aim);
  }
  snap_ = false;
}

}  // namespace af
