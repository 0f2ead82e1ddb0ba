#pragma once
// Ready-made clips for Animator states, enough for popups' show and hide and for ants' walk and
// idle: each poses a target object as a function of the state's normalised time. Clips that move
// relative to the target's resting pose share one RestPose, taken the first time any of them runs,
// so that switching between them (idle to walk) never drifts.
#include <memory>

#include "platform/animation/Animator.h"
#include "platform/core/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Types.h"

namespace af {

struct RestPose {
  bool Captured = false;
  Vector3 Position{0.f};
  Quaternion Rotation{1.f, 0.f, 0.f, 0.f};
  Vector3 Scale{1.f};
  // Takes the target's local pose the first time only.
  void CaptureFrom(const Transform& t);
};

namespace AnimationClips {

// Local scale from `from` to `to` along the ease.
Animator::Clip Scale(Ref<GameObject> target, Vector3 from, Vector3 to, Ease ease = Ease::OutBack);
// Alpha from `from` to `to`: the target's CanvasGroup when it has one, else the tint alpha of every
// MeshRenderer below it (which shows with transparent materials).
Animator::Clip Fade(Ref<GameObject> target, float from, float to, Ease ease = Ease::Linear);
// A springy scale kick around the resting scale: `amount` at its peak, `vibrato` swings, dying out.
Animator::Clip Punch(Ref<GameObject> target, std::shared_ptr<RestPose> rest, Vector3 amount, int vibrato = 3);
// An up-and-down hop over the resting position: `cycles` bumps of `height` per state length, as an
// ant's walk (abs of a sine) or, with `smooth`, a gentle idle sway (a full sine).
Animator::Clip Bob(Ref<GameObject> target, std::shared_ptr<RestPose> rest, float height, int cycles = 1,
                   bool smooth = false);
// Turns `degrees` about the local `axis` over the state, on top of the resting rotation.
Animator::Clip Spin(Ref<GameObject> target, std::shared_ptr<RestPose> rest, Vector3 axis,
                    float degrees = 360.f);

}  // namespace AnimationClips

}  // namespace af
