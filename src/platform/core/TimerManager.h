#pragma once
// Interval and one-shot timers driven by the frame clock. The main loop ticks the default manager
// once per frame, after routines and before tweens.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Disposable.h"
#include "platform/core/ObjectLife.h"

namespace af {

class TimerManager {
 public:
  TimerManager() = default;
  TimerManager(const TimerManager&) = delete;
  TimerManager& operator=(const TimerManager&) = delete;

  static TimerManager& Default();

  void Tick(float scaledDt, float unscaledDt);
  // Stops every timer without calling it; handles still held elsewhere become no-ops.
  void Reset();

  // Each timer lives as long as the handle it returns; Release() the handle of an owned timer to let
  // it run until its owner dies.
  //
  // Calls fn once per elapsed period. A tick that spans several periods calls it once for each and
  // keeps the remainder, so the count over time does not drift with the frame rate. A period that
  // is zero, negative or not a number disables the timer: it would otherwise fire every frame.
  [[nodiscard]] Disposable Interval(float periodSeconds, std::function<void()> fn, bool unscaled = false);
  // As above, and the timer ends by itself once owner's life ends.
  [[nodiscard]] Disposable Interval(float periodSeconds, WeakLife owner, std::function<void()> fn,
                                    bool unscaled = false);

  // Calls fn once, on the first tick at or after dueSeconds; a due time of zero means the next tick.
  [[nodiscard]] Disposable Timer(float dueSeconds, std::function<void()> fn, bool unscaled = false);
  [[nodiscard]] Disposable Timer(float dueSeconds, WeakLife owner, std::function<void()> fn,
                                 bool unscaled = false);

  // Timers that may still fire.
  std::size_t ActiveCount() const;

 private:
  struct Entry {
    double period = 0;
    double elapsed = 0;
    bool repeat = false;
    bool unscaled = false;
    bool alive = true;
    bool hasOwner = false;
    WeakLife owner;
    std::function<void()> fn;
  };

  Disposable Add(float seconds, bool repeat, bool hasOwner, WeakLife owner, std::function<void()> fn,
                 bool unscaled);

  std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace af
