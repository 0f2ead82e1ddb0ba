#pragma once
// The timeline of a Sequence: its steps sorted by start time. Rendering a range walks the steps in
// the direction of travel, so the last step touched decides a property several steps animate.
// Within one tick, events of overlapping steps come in the order of the steps' start times.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/TweenCore.h"

namespace af {

class SequenceCore final : public TweenCore {
 public:
  SequenceCore() : TweenCore(0) {}

  double LoopDuration() const override { return length_; }
  void ForEachChild(const std::function<void(const std::shared_ptr<TweenCore>&)>& fn) const override;

  // False when the layout is closed: once playing, nested, or while rendering.
  bool CanChange() const { return !started && !nested && !rendering_; }
  void AddTween(double atTime, std::shared_ptr<TweenCore> tween, bool updateLast);
  void AddCallback(double atTime, std::function<void()> fn);
  void AddInterval(double seconds) { length_ += std::max(0.0, seconds); }
  double Length() const { return length_; }
  double LastStart() const { return lastStart_; }

 protected:
  void Render(int64_t prevLoop, double prevPos, int64_t loop, double pos) override;
  void OnKilled(bool silent) override;

 private:
  struct Step {
    double start;
    std::shared_ptr<TweenCore> tween;  // or, when null, a callback
    std::function<void()> callback;
  };

  void InsertStep(Step step);
  // Moves every step from sequence time `from` to `to`; callbacks passed on the way run if fire.
  void RenderRange(double from, double to, bool fire);

  std::vector<Step> steps_;
  double length_ = 0;
  double lastStart_ = 0;
  bool rendering_ = false;
};

}  // namespace af
