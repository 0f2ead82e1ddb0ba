#pragma once
// The scheduler's record of one started routine: its body, the innermost suspended body, what it
// waits for and its owner. Internal to the routine files.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/ObjectLife.h"
#include "platform/core/Routine.h"

namespace af {

class RoutineScheduler;

struct RoutineWait {
  RoutineWaitKind kind = RoutineWaitKind::None;
  int64_t frame = 0;  // the frame it was awaited in, or for frames and the end of frame, the due frame
  double until = 0;   // the due time, for waits in seconds
  std::function<bool()> condition;
  std::weak_ptr<RoutineTask> other;
};

struct RoutineTask {
  RoutineScheduler* scheduler = nullptr;
  Routine root;                  // owns the whole chain of bodies
  std::coroutine_handle<> leaf;  // the body to resume: the innermost one that suspended
  RoutineWait wait;
  WeakLife owner;
  bool owned = false;
  bool running = false;
  bool stopRequested = false;
  bool done = false;

  // A routine ends at its next suspension once it is stopped or its owner is gone.
  bool ShouldEnd() const { return stopRequested || (owned && !IsAlive(owner)); }
  bool Finished() const { return done || stopRequested; }
};

}  // namespace af
