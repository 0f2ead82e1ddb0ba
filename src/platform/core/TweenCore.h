#pragma once
// The timeline behind a Tween handle: settings, delay, loops and completion, shared by value tweens
// and sequences. Time is absolute: GotoTime renders the state at a point, so a parent sequence can
// move a child forward or back and time beyond one step's end flows into the next step.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Ease.h"
#include "platform/core/ObjectLife.h"
#include "platform/core/Tween.h"

namespace af {

class TweenCore {
 public:
  explicit TweenCore(float duration);
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // Settings, written through the Tween handle.
  float duration;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  bool paused = false;
  bool hasTarget = false;
  WeakLife target;
  const void* id = nullptr;
  std::function<void()> onStart;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
  std::function<void()> onKill;

  // State. A nested tween is driven by its sequence, never by the manager.
  bool nested = false;
  bool started = false;
  bool completed = false;
  bool killed = false;
  double time = 0;  // on the tween's own timeline, delay included

  virtual double LoopDuration() const;
  // -1 for forever; a nested tween or one of no length plays once.
  int EffectiveLoops() const;
  double BodyDuration() const;
  double FullDuration() const { return delay + BodyDuration(); }
  int64_t CurrentLoop() const { return renderedLoop_ < 0 ? 0 : renderedLoop_; }

  // Renders the state at t (clamped to the timeline), then runs OnUpdate and, on arriving at the
  // end, OnComplete.
  void GotoTime(double t);
  // One frame of a tween the manager drives: advances by dt and dies after the end.
  void Advance(double dt);
  void Complete();
  // A silent kill runs no callbacks; it is how a tween dies with its target.
  void Kill(bool silent);
  bool TargetDead() const { return hasTarget && !IsAlive(target); }

  // Visits the tweens this one drives, for lookups by id.
  virtual void ForEachChild(const std::function<void(const std::shared_ptr<TweenCore>&)>&) const {}

 protected:
  // Called once, when the delay is over: value tweens read their start value here.
  virtual void Begin() {}
  // Shows loop `loop` at `pos` seconds into it; prevLoop < 0 means nothing was shown yet.
  virtual void Render(int64_t prevLoop, double prevPos, int64_t loop, double pos) = 0;
  virtual void OnKilled(bool /*silent*/) {}

 private:
  int64_t renderedLoop_ = -1;
  double renderedPos_ = 0;
};

// A tween whose behaviour is two functions: begin reads the start state, apply shows eased progress
// (and, for incremental loops, how many loops came before).
class ValueTweenCore final : public TweenCore {
 public:
  using BeginFn = std::function<void()>;
  using ApplyFn = std::function<void(float eased, int64_t loop)>;
  ValueTweenCore(float duration, BeginFn begin, ApplyFn apply);

 protected:
  void Begin() override;
  void Render(int64_t prevLoop, double prevPos, int64_t loop, double pos) override;

 private:
  BeginFn begin_;
  ApplyFn apply_;
};

}  // namespace af
