#include "platform/core/SequenceCore.h"

#include <algorithm>
#include <utility>

namespace af {
namespace {

// A position before every step, so steps and callbacks at time zero count as passed.
constexpr double kBeforeStart = -1.0;

}  // namespace

void SequenceCore::ForEachChild(const std::function<void(const std::shared_ptr<TweenCore>&)>& fn) const {
  for (const Step& s : steps_) {
    if (s.tween) fn(s.tween);
  }
}

void SequenceCore::AddTween(double atTime, std::shared_ptr<TweenCore> tween, bool updateLast) {
  atTime = std::max(0.0, atTime);
  tween->nested = true;
  tween->paused = false;
  length_ = std::max(length_, atTime + tween->FullDuration());
  if (updateLast) lastStart_ = atTime;
  InsertStep(Step{atTime, std::move(tween), {}});
}

void SequenceCore::AddCallback(double atTime, std::function<void()> fn) {
  atTime = std::max(0.0, atTime);
  length_ = std::max(length_, atTime);
  InsertStep(Step{atTime, nullptr, std::move(fn)});
}

void SequenceCore::InsertStep(Step step) {
  // After every step with the same start, so steps at one time run in the order they were added.
  auto at = std::upper_bound(steps_.begin(), steps_.end(), step.start,
                             [](double t, const Step& s) { return t < s.start; });
  steps_.insert(at, std::move(step));
}

void SequenceCore::Render(int64_t prevLoop, double prevPos, int64_t loop, double pos) {
  const double d = length_;
  const bool yoyo = loopType == LoopType::Yoyo;
  // Incremental loops have no meaning for a sequence as a whole; they restart.
  auto backwards = [yoyo](int64_t l) { return yoyo && (l & 1); };
  auto directed = [&](int64_t l, double p) { return backwards(l) ? d - p : p; };

  rendering_ = true;
  int64_t current = prevLoop < 0 ? 0 : prevLoop;
  double from = prevLoop < 0 ? kBeforeStart : directed(prevLoop, prevPos);
  // Each loop boundary crossed is played out, so callbacks and completions inside it are not lost.
  while (current < loop && !killed) {
    const double end = backwards(current) ? 0 : d;
    RenderRange(from, end, true);
    if (yoyo) {
      from = end;
    } else {
      // Rewinding puts the steps back to their start values without running callbacks.
      if (!killed) RenderRange(d, 0, false);
      from = kBeforeStart;
    }
    ++current;
  }
  while (current > loop && !killed) {
    const double begin = backwards(current) ? d : 0;
    RenderRange(from, begin, true);
    if (yoyo) {
      from = begin;
    } else {
      if (!killed) RenderRange(0, d, false);
      from = d;
    }
    --current;
  }
  if (!killed) RenderRange(from, directed(loop, pos), true);
  rendering_ = false;
}

void SequenceCore::RenderRange(double from, double to, bool fire) {
  // Indexing rather than iterators: the layout is closed while rendering, but a step's callback
  // may still kill this sequence, which is checked after every step.
  const std::size_t n = steps_.size();
  if (to >= from) {
    for (std::size_t i = 0; i < n && !killed; ++i) {
      const Step& s = steps_[i];
      if (s.tween) {
        const double end = s.start + s.tween->FullDuration();
        if (to < s.start || from > end || s.tween->killed) continue;
        s.tween->GotoTime(std::clamp(to - s.start, 0.0, end - s.start));
      } else if (fire && from < s.start && s.start <= to && s.callback) {
        s.callback();
      }
    }
  } else {
    for (std::size_t i = n; i-- > 0 && !killed;) {
      const Step& s = steps_[i];
      if (s.tween) {
        const double end = s.start + s.tween->FullDuration();
        if (to > end || from < s.start || s.tween->killed) continue;
        s.tween->GotoTime(std::clamp(to - s.start, 0.0, end - s.start));
      } else if (fire && to <= s.start && s.start < from && s.callback) {
        s.callback();
      }
    }
  }
}

void SequenceCore::OnKilled(bool silent) {
  for (const Step& s : steps_) {
    if (s.tween) s.tween->Kill(silent);
  }
}

}  // namespace af
