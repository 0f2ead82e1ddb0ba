/*
 * Forwards each call on a handle to the shared tween state, which the handle holds only weakly. A
 * method locks that pointer for the length of the call, and when the tween is gone it does nothing
 * or returns false or zero. Setters just store values for the timeline to read as it advances.
 */
#include "platform/core/Tween.h"

#include <algorithm>
#include <utility>

#include "platform/core/TweenCore.h"

namespace af {

Tween::Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

Tween& Tween::SetEase(Ease ease) {
  if (auto c = Core()) c->ease = ease;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto c = Core()) {
    // Any negative count is stored as -1, and 0 becomes 1.
    c->loops = loops < 0 ? -1 : std::max(1, loops);
    c->loopType = type;
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // The comparison also turns NaN into zero.
  if (auto c = Core()) c->delay = seconds > 0 ? seconds : 0.f;
  return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
  if (auto c = Core()) c->unscaled = unscaled;
  return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
  if (auto c = Core()) c->onStart = std::move(fn);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (auto c = Core()) c->onUpdate = std::move(fn);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  if (auto c = Core()) c->onComplete = std::move(fn);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
  if (auto c = Core()) c->onKill = std::move(fn);
  return *this;
}

Tween& Tween::SetTarget(WeakLife target) {
  if (auto c = Core()) {
    c->target = std::move(target);
    // TargetDead tests this flag first, so a tween never given a target isn't taken for one whose
    // target has died.
    c->hasTarget = true;
  }
  return *this;
}

Tween& Tween::SetId(const void* id) {
  if (auto c = Core()) c->id = id;
  return *this;
}

void Tween::Kill(bool complete) {
  if (auto c = Core()) {
    if (complete) {
      c->Complete();
    } else {
      c->Kill(false);
    }
  }
}

void Tween::Complete() {
  if (auto c = Core()) c->Complete();
}

void Tween::Pause() {
  if (auto c = Core()) c->paused = true;
}

void Tween::Play() {
  if (auto c = Core()) c->paused = false;
}

bool Tween::IsActive() const {
  auto c = Core();
  // A killed tween can stay in the manager's list until a tick removes it, so a live pointer alone
  // proves nothing.
  return c && !c->killed;
}

bool Tween::IsPlaying() const {
  auto c = Core();
  return c && !c->killed && !c->paused;
}

bool Tween::IsComplete() const {
  auto c = Core();
  return c && c->completed;
}

float Tween::Elapsed(bool includeLoops) const {
  auto c = Core();
  if (!c) return 0;
  const double body = std::max(0.0, c->time - c->delay);
  if (includeLoops) return static_cast<float>(body);
  // With a 1 s delay and 2 s loops, time 6 is 5 s of play in loop 2, which gives 1 s.
  return static_cast<float>(body - c->LoopDuration() * static_cast<double>(c->CurrentLoop()));
}

float Tween::Duration(bool includeLoops) const {
  auto c = Core();
  if (!c) return 0;
  return static_cast<float>(includeLoops ? c->BodyDuration() : c->LoopDuration());
}

}  // namespace af
