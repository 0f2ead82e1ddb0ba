/*
 * Counts elapsed time for each timer and runs its callback when the period is reached. The public
 * calls build entries through Add; the manager's list owns them, and the returned handle can only
 * clear an entry's alive flag. Tick honours that flag and removes dead entries after its loop, so
 * callbacks may add, stop or reset timers while it runs.
 */
#include "platform/core/TimerManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace af {

TimerManager& TimerManager::Default() {
  static TimerManager manager;
  return manager;
}

void TimerManager::Tick(float scaledDt, float unscaledDt) {
  // Timers added by a callback are not in the snapshot, so they start counting on the next tick.
  std::vector<std::shared_ptr<Entry>> snapshot = entries_;
  for (const auto& e : snapshot) {
    // An earlier callback in this same tick may have stopped this timer.
    if (!e->alive) continue;
    if (e->hasOwner && !IsAlive(e->owner)) {
      e->alive = false;
      continue;
    }
    const double dt = std::max(0.0, static_cast<double>(e->unscaled ? unscaledDt : scaledDt));
    e->elapsed += dt;
    if (e->elapsed < e->period) continue;
    if (!e->repeat) {
      // Cleared before the call, so fn already sees the timer as finished in ActiveCount.
      e->alive = false;
      e->fn();
      continue;
    }
    // The count is taken up front rather than subtracting in a loop, so a huge step over a tiny
    // period cannot stall on float absorption.
    const double periods = std::floor(e->elapsed / e->period);
    // With a period of 0.5 and 1.75 elapsed, fn is due three times and 0.25 carries over.
    e->elapsed -= periods * e->period;
    for (double i = 0; i < periods; i += 1) {
      e->fn();
      // fn may stop its own timer or end its owner's life; the periods still due are then dropped.
      if (!e->alive || (e->hasOwner && !IsAlive(e->owner))) break;
    }
  }
  std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return !e->alive; });
}

void TimerManager::Reset() {
  // Clearing the list is not enough: a Tick in progress holds the entries in its snapshot and goes
  // by the flag.
  for (auto& e : entries_) e->alive = false;
  entries_.clear();
}

Disposable TimerManager::Interval(float periodSeconds, std::function<void()> fn, bool unscaled) {
  // Written as a negation so that NaN is refused too.
  if (!(periodSeconds > 0)) return {};
  return Add(periodSeconds, true, false, WeakLife(), std::move(fn), unscaled);
}

Disposable TimerManager::Interval(float periodSeconds, WeakLife owner, std::function<void()> fn,
                                  bool unscaled) {
  if (!(periodSeconds > 0)) return {};
  return Add(periodSeconds, true, true, std::move(owner), std::move(fn), unscaled);
}

Disposable TimerManager::Timer(float dueSeconds, std::function<void()> fn, bool unscaled) {
  return Add(dueSeconds, false, false, WeakLife(), std::move(fn), unscaled);
}

Disposable TimerManager::Timer(float dueSeconds, WeakLife owner, std::function<void()> fn, bool unscaled) {
  return Add(dueSeconds, false, true, std::move(owner), std::move(fn), unscaled);
}

std::size_t TimerManager::ActiveCount() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                [](const std::shared_ptr<Entry>& e) { return e->alive; }));
}

Disposable TimerManager::Add(float seconds, bool repeat, bool hasOwner, WeakLife owner,
                             std::function<void()> fn, bool unscaled) {
  if (!fn) return {};
  auto e = std::make_shared<Entry>();
  e->period = std::isnan(seconds) ? 0.0 : std::max(0.0, static_cast<double>(seconds));
  e->repeat = repeat;
  e->unscaled = unscaled;
  e->hasOwner = hasOwner;
  e->owner = std::move(owner);
  e->fn = std::move(fn);
  entries_.push_back(e);
  // The weak pointer lets the handle outlive the entry and then do nothing.
  return Disposable([weak = std::weak_ptr<Entry>(e)] {
    if (auto entry = weak.lock()) entry->alive = false;
  });
}

}  // namespace af
