#include "platform/core/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace af {

TweenCore::TweenCore(float d) : duration(std::isfinite(d) ? std::max(0.f, d) : 0.f) {}

double TweenCore::LoopDuration() const {
  return duration;
}

int TweenCore::EffectiveLoops() const {
  // A zero-length loop repeated forever would never end, so it plays once.
  if (LoopDuration() <= 0) return 1;
  if (loops < 0) return nested ? 1 : -1;
  return std::max(1, loops);
}

double TweenCore::BodyDuration() const {
  const int n = EffectiveLoops();
  if (n < 0) return std::numeric_limits<double>::infinity();
  return LoopDuration() * n;
}

void TweenCore::GotoTime(double t) {
  if (killed) return;
  if (TargetDead()) {
    Kill(true);
    return;
  }
  const double full = FullDuration();
  t = std::clamp(t, 0.0, full);
  time = t;
  if (!started) {
    if (t < delay) return;
    started = true;
    Begin();
    if (onStart) onStart();
    if (killed) return;
  }

  const double d = LoopDuration();
  const int n = EffectiveLoops();
  const double body = std::max(0.0, t - delay);
  int64_t loop = 0;
  double pos = 0;
  if (d > 0) {
    if (n >= 0 && body >= d * n) {
      loop = n - 1;
      pos = d;
    } else {
      // A time exactly on a loop boundary shows the end of the loop that finishes there, so a tick
      // or a Complete() landing on it sees the end value rather than the next loop's start.
      loop = std::max<int64_t>(0, static_cast<int64_t>(std::ceil(body / d)) - 1);
      pos = std::clamp(body - static_cast<double>(loop) * d, 0.0, d);
    }
  }
  const int64_t prevLoop = renderedLoop_;
  const double prevPos = renderedPos_;
  renderedLoop_ = loop;
  renderedPos_ = pos;
  Render(prevLoop, prevPos, loop, pos);
  if (killed) return;
  if (onUpdate) onUpdate();
  if (killed) return;
  if (t < full) {
    // Only a sequence moves a tween back from its end; the next pass through it completes again.
    completed = false;
  } else if (!completed) {
    completed = true;
    if (onComplete) onComplete();
  }
}

void TweenCore::Advance(double dt) {
  if (killed) return;
  if (TargetDead()) {
    Kill(true);
    return;
  }
  if (paused) return;
  const double next = time + std::max(0.0, dt);
  const double full = FullDuration();
  GotoTime(std::min(next, full));
  if (!killed && next >= full) Kill(false);
}

void TweenCore::Complete() {
  if (killed) return;
  double end = FullDuration();
  if (!std::isfinite(end)) end = delay + LoopDuration() * static_cast<double>(CurrentLoop() + 1);
  GotoTime(end);
  if (killed) return;
  if (!completed) {
    completed = true;
    if (onComplete) onComplete();
  }
  Kill(false);
}

void TweenCore::Kill(bool silent) {
  if (killed) return;
  killed = true;
  OnKilled(silent);
  if (!silent && onKill) onKill();
}

ValueTweenCore::ValueTweenCore(float d, BeginFn begin, ApplyFn apply)
    : TweenCore(d), begin_(std::move(begin)), apply_(std::move(apply)) {}

void ValueTweenCore::Begin() {
  if (begin_) begin_();
}

void ValueTweenCore::Render(int64_t, double, int64_t loop, double pos) {
  const double d = LoopDuration();
  double progress = d > 0 ? pos / d : 1.0;
  if (loopType == LoopType::Yoyo && (loop & 1)) progress = 1.0 - progress;
  if (apply_)
    apply_(Evaluate(ease, static_cast<float>(progress)), loopType == LoopType::Incremental ? loop : 0);
}

}  // namespace af
