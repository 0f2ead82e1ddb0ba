/*
 * Drives the real camera from the winning virtual camera. Step updates the enabled candidates,
 * picks one and, on a change, stores the current pose as the blend's start. While blending it
 * mixes that stored pose with the target's present one, so a moving target is still followed.
 */
#include "platform/render/CameraBrain.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace af {

float CameraBrain::BlendProgress() const {
  if (!blending_ || blendDuration_ <= 0.f) return 1.f;
  return std::clamp(blendElapsed_ / blendDuration_, 0.f, 1.f);
}

void CameraBrain::LateUpdate() {
  Step(Time::DeltaTime());
}

void CameraBrain::Step(float dt) {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : VirtualCamera::All()) {
    if (!v->Enabled()) continue;
    // Updated before the choice and even when not live, so a camera that takes over already has a
    // current pose.
    v->UpdatePose(dt);
    if (!best || v->Priority > best->Priority ||
        (v->Priority == best->Priority && v->ActivationSerial() > best->ActivationSerial()))
      best = v;
  }
  if (!best) {
    // The real camera keeps its last pose, and shownAny_ stays set, so the next virtual camera
    // blends in from there.
    live_.Reset();
    blending_ = false;
    return;
  }
  Transform& self = GetTransform();
  Camera* camera = GetGameObject().GetComponent<Camera>();
  if (best != live_.Get()) {
    // The first camera of all is shown at once; later changes blend from where the camera stands
    // now, which is mid-way when a blend is cut short.
    const bool first = !shownAny_;
    shownAny_ = true;
    live_ = best;
    blending_ = !first && BlendTime > 0.f;
    blendElapsed_ = 0.f;
    // Copied so that changing BlendTime later does not alter a running blend.
    blendDuration_ = BlendTime;
    fromPosition_ = self.Position();
    fromRotation_ = self.Rotation();
    fromFieldOfView_ = camera ? camera->FieldOfView : best->FieldOfView;
  } else if (blending_) {
    blendElapsed_ += dt;
  }
  const Transform& target = best->GetTransform();
  Vector3 position = target.Position();
  Quaternion rotation = target.Rotation();
  float fov = best->FieldOfView;
  if (blending_) {
    const float t = Evaluate(BlendEase, BlendProgress());
    position = glm::mix(fromPosition_, position, t);
    rotation = glm::slerp(fromRotation_, rotation, t);
    fov = fromFieldOfView_ + (fov - fromFieldOfView_) * t;
    // Cleared only after mixing, so the final step still uses progress 1.
    if (blendElapsed_ >= blendDuration_) blending_ = false;
  }
  self.SetPosition(position);
  self.SetRotation(rotation);
  if (camera) camera->FieldOfView = fov;
}

}  // namespace af
