/*
 * Keeps the list of running tweens and advances them once per tick, by scaled or unscaled time.
 * Ending a tween only marks it killed; Tick removes killed and nested entries after its loop, so
 * the other methods must skip them. Callbacks may create or end tweens, so no method runs them
 * while iterating the list itself.
 */
#include "platform/core/TweenManager.h"

#include <algorithm>

#include "platform/core/SequenceCore.h"
#include "platform/core/TweenCore.h"

namespace af {
namespace {

void Collect(const std::shared_ptr<TweenCore>& t, const void* id,
             std::vector<std::shared_ptr<TweenCore>>& out) {
  if (t->killed) return;
  if (t->id == id) {
    out.push_back(t);
    return;  // ending it ends what it drives
  }
  t->ForEachChild([&](const std::shared_ptr<TweenCore>& child) { Collect(child, id, out); });
}

void End(TweenCore& t, bool complete) {
  if (complete) {
    t.Complete();
  } else {
    t.Kill(false);
  }
}

}  // namespace

TweenManager& TweenManager::Default() {
  static TweenManager manager;
  return manager;
}

void TweenManager::Tick(float scaledDt, float unscaledDt) {
  // The snapshot keeps each tween alive while its callbacks run, even if one of them calls Reset.
  std::vector<std::shared_ptr<TweenCore>> snapshot = tweens_;
  for (const auto& t : snapshot) {
    // Tested inside the loop because an earlier tween's callback may have killed this one or put
    // it in a sequence.
    if (t->killed || t->nested) continue;
    t->Advance(t->unscaled ? unscaledDt : scaledDt);
  }
  std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return t->killed || t->nested; });
}

void TweenManager::Reset() {
  std::vector<std::shared_ptr<TweenCore>> dropped = std::move(tweens_);
  tweens_.clear();
  // The killed flag also stops a Tick in progress, whose snapshot still holds these tweens, from
  // advancing them.
  for (const auto& t : dropped) t->Kill(true);
}

int TweenManager::KillAll(bool complete) {
  // Targets are gathered before the first one ends, since a callback that creates a tween would
  // grow the list and invalidate its iterators.
  std::vector<std::shared_ptr<TweenCore>> targets;
  for (const auto& t : tweens_) {
    if (!t->killed && !t->nested) targets.push_back(t);
  }
  for (const auto& t : targets) End(*t, complete);
  return static_cast<int>(targets.size());
}

int TweenManager::KillById(const void* id, bool complete) {
  if (id == nullptr) return 0;  // null is the id of every tween that was given none
  std::vector<std::shared_ptr<TweenCore>> targets;
  for (const auto& t : tweens_) {
    // Nested tweens are found through their sequence, so one still in the list isn't counted
    // twice.
    if (!t->nested) Collect(t, id, targets);
  }
  for (const auto& t : targets) End(*t, complete);
  return static_cast<int>(targets.size());
}

std::size_t TweenManager::ActiveCount() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(),
                    [](const std::shared_ptr<TweenCore>& t) { return !t->killed && !t->nested; }));
}

Tween TweenManager::Create(float duration, std::function<void()> begin,
                           std::function<void(float, int64_t)> apply) {
  auto core = std::make_shared<ValueTweenCore>(duration, std::move(begin), std::move(apply));
  // The returned handle is weak, so this entry is what keeps the tween alive.
  tweens_.push_back(core);
  return Tween(core);
}

Sequence TweenManager::CreateSequence() {
  auto core = std::make_shared<SequenceCore>();
  tweens_.push_back(core);
  return Sequence(core);
}

Tween DOValue(float from, float to, float duration, std::function<void(float)> setter) {
  // There is no start state to read, so begin is null. From 0 to 10 with incremental loops, loop 2
  // at half progress hands the setter 25.
  return TweenManager::Default().Create(
      duration, nullptr,
      [from, to, set = std::move(setter)](float t, int64_t loop) { set(TweenLerp(from, to, t, loop)); });
}

}  // namespace af
