/*
 * Builds the functions that an Animator state calls to pose an object at a normalised time. Each
 * factory captures its settings and a Ref to the target, which is looked up again on every call,
 * so a clip whose target is gone does nothing. Punch, Bob and Spin capture the shared RestPose
 * before they write, then compute each pose from it and not from the previous frame.
 */
#include "platform/animation/AnimationClips.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/CanvasGroup.h"

namespace af {

namespace {
constexpr float kPi = 3.14159265358979f;
}  // namespace

void RestPose::CaptureFrom(const Transform& t) {
  if (Captured) return;
  Captured = true;
  Position = t.LocalPosition();
  Rotation = t.LocalRotation();
  Scale = t.LocalScale();
}

namespace AnimationClips {

Animator::Clip Scale(Ref<GameObject> target, Vector3 from, Vector3 to, Ease ease) {
  return [target, from, to, ease](float t) {
    // glm::mix does not clamp, so an ease that overshoots 1 carries the scale past `to`.
    if (GameObject* o = target.Get()) o->GetTransform().SetLocalScale(glm::mix(from, to, Evaluate(ease, t)));
  };
}

Animator::Clip Fade(Ref<GameObject> target, float from, float to, Ease ease) {
  return [target, from, to, ease](float t) {
    GameObject* o = target.Get();
    if (!o) return;
    const float alpha = from + (to - from) * Evaluate(ease, t);
    if (auto* group = o->GetComponent<CanvasGroup>()) {
      group->Alpha = alpha;
      return;
    }
    for (MeshRenderer* r : o->GetComponentsInChildren<MeshRenderer>(true)) r->Tint.a = alpha;
  };
}

Animator::Clip Punch(Ref<GameObject> target, std::shared_ptr<RestPose> rest, Vector3 amount, int vibrato) {
  return [target, rest, amount, vibrato](float t) {
    GameObject* o = target.Get();
    if (!o) return;
    rest->CaptureFrom(o->GetTransform());
    // The result is 0 at both ends, so the scale starts and ends at rest. With vibrato 3 and t =
    // 1/6 the sine is 1 and the fade 5/6, so an amount of 0.3 scales by 1.25.
    const float swing = std::sin(t * kPi * static_cast<float>(std::max(vibrato, 1))) * (1.f - t);
    o->GetTransform().SetLocalScale(rest->Scale * (Vector3(1.f) + amount * swing));
  };
}

Animator::Clip Bob(Ref<GameObject> target, std::shared_ptr<RestPose> rest, float height, int cycles,
                   bool smooth) {
  return [target, rest, height, cycles, smooth](float t) {
    GameObject* o = target.Get();
    if (!o) return;
    rest->CaptureFrom(o->GetTransform());
    const float phase = t * kPi * static_cast<float>(std::max(cycles, 1));
    // Both forms are 0 at t = 0 and t = 1, so a looping state has no jump. With 2 cycles, t = 0.25
    // gives phase pi/2 and lift 1.
    const float lift = smooth ? 0.5f * (1.f - std::cos(2.f * phase)) : std::abs(std::sin(phase));
    o->GetTransform().SetLocalPosition(rest->Position + Vector3(0.f, height * lift, 0.f));
  };
}

Animator::Clip Spin(Ref<GameObject> target, std::shared_ptr<RestPose> rest, Vector3 axis, float degrees) {
  // Normalising a zero vector would divide by zero, so a tiny axis becomes the up axis.
  const Vector3 unit = glm::length(axis) > 1e-6f ? glm::normalize(axis) : Vector3(0, 1, 0);
  return [target, rest, unit, degrees](float t) {
    GameObject* o = target.Get();
    if (!o) return;
    rest->CaptureFrom(o->GetTransform());
    o->GetTransform().SetLocalRotation(rest->Rotation * glm::angleAxis(glm::radians(degrees * t), unit));
  };
}

}  // namespace AnimationClips

}  // namespace af
