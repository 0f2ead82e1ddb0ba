#pragma once
// Owns and drives every running tween. The main loop ticks the default manager once per frame,
// after routines and timers; tweens made during a tick start on the next one.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Sequence.h"
#include "platform/core/Tween.h"
#include "platform/core/TweenInterpolation.h"

namespace af {

class TweenCore;

class TweenManager {
 public:
  TweenManager() = default;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  static TweenManager& Default();

  void Tick(float scaledDt, float unscaledDt);
  // Drops every tween without running any callback. Tests call it between cases.
  void Reset();
  // Both return how many tweens they ended. KillById also reaches tweens inside sequences.
  int KillAll(bool complete = false);
  int KillById(const void* id, bool complete = false);
  // Tweens the manager drives itself, not counting those inside sequences.
  std::size_t ActiveCount() const;

  // A tween over `duration` seconds: begin runs once after the delay to read the start state, apply
  // runs every frame with eased progress (and the number of incremental loops before this one).
  Tween Create(float duration, std::function<void()> begin, std::function<void(float, int64_t)> apply);
  Sequence CreateSequence();

 private:
  std::vector<std::shared_ptr<TweenCore>> tweens_;
};

// Tweens a value read by getter and written by setter to endValue, in the default manager. Works
// for every type with a TweenLerp: float, Vector2, Vector3, Color and Quaternion (slerp).
template <class T>
Tween To(std::type_identity_t<std::function<T()>> getter,
         std::type_identity_t<std::function<void(const T&)>> setter, T endValue, float duration) {
  struct State {
    std::function<T()> get;
    std::function<void(const T&)> set;
    T start;
    T end;
  };
  auto s = std::make_shared<State>(State{std::move(getter), std::move(setter), endValue, endValue});
  return TweenManager::Default().Create(
      duration, [s] { s->start = s->get(); },
      [s](float t, int64_t loop) { s->set(TweenLerp(s->start, s->end, t, loop)); });
}

// Tweens a plain number from `from` to `to`, handing each value to setter.
Tween DOValue(float from, float to, float duration, std::function<void(float)> setter);

}  // namespace af
