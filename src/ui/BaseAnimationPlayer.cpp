#include "ui/BaseAnimationPlayer.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

namespace af {

namespace {

// Waits until the layer's noted state has played to its end once or another state has started.
RoutineWaiter WaitStateEnd(Animator* animator, const LifeToken& life) {
  const int serial = animator->StateSerial(0);
  WeakLife alive(life);
  return WaitUntil([animator, serial, alive] {
    if (!IsAlive(alive)) return true;
    return animator->StateSerial(0) != serial || animator->NormalizedTime(0) >= 1.f;
  });
}

}  // namespace

void BaseAnimationPlayer::Awake() {
  StartRoutine(Opening());
}

Routine BaseAnimationPlayer::Opening() {
  // The controller may be added with the rest of the template, so it is looked up a frame later,
  // when it has entered its default state.
  co_await NextFrame();
  Animator* animator = GetGameObject().GetComponent<Animator>();
  if (!animator) co_return;
  animator_ = Ref<Animator>(animator);
  auto wait = WaitStateEnd(animator, animator->Life());
  co_await std::move(wait);
  if (AfterEvent) AfterEvent();
}

void BaseAnimationPlayer::Play(std::string stateName, std::function<void()> callback) {
  StartRoutine(PlayRoutine(std::move(stateName), std::move(callback)));
}

Routine BaseAnimationPlayer::PlayRoutine(std::string stateName, std::function<void()> callback) {
  Animator* animator = animator_.Get();
  if (!animator) animator = GetGameObject().GetComponent<Animator>();
  if (animator) {
    animator_ = Ref<Animator>(animator);
    animator->Play(stateName, 0, 0.f);
  }
  co_await NextFrame();
  if (animator && animator_.Get() == animator) {
    auto wait = WaitStateEnd(animator, animator->Life());
    co_await std::move(wait);
  }
  if (callback) callback();
}

}  // namespace af
