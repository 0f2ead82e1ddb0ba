#pragma once
#include <functional>
// Runs the started routines: resumes each one whose wait is over, once per frame in the routine
// phase (Tick) and at the end of the frame (TickEndOfFrame), and ends routines whose owner is gone.
//
// Order: within a tick, routines resume in the order they were started. A routine started during a
// tick runs its first segment at once inside Start and is first resumed in a later frame's tick,
// like every routine that starts waiting in a given frame (end-of-frame waits excepted).
#include <memory>
#include <vector>

#include "platform/core/ObjectLife.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineHandle.h"

namespace af {

class RoutineScheduler {
 public:
  static RoutineScheduler& Default();

  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  // Runs the routine's first segment now, up to its first wait, and keeps it until it finishes.
  // With an owner, the routine never resumes once the owner is dead; its frames are destroyed. An
  // empty or finished routine, or one whose owner is already dead, gives a done handle.
  RoutineHandle Start(Routine routine, WeakLife owner = {});
  void Stop(const RoutineHandle& handle);
  void StopAllOwnedBy(const WeakLife& owner);
  // Routines of this owner that have neither finished nor been stopped.
  int CountOwnedBy(const WeakLife& owner) const;

  // The routine phase: waits for frames, seconds, conditions and other routines.
  void Tick();
  // After rendering: WaitEndOfFrame.
  void TickEndOfFrame();

  int ActiveCount() const;
  // Destroys every routine at once; for tests and shutdown.
  void Reset();

 private:
  // One pass over the routines: ends those whose owner is gone, resumes those `due` picks.
  void ResumeDue(const std::function<bool(RoutineTask&)>& due);
  friend class RoutineWaiter;
  friend class RoutineHandle;

  void Resume(const std::shared_ptr<RoutineTask>& task);
  void Kill(RoutineTask& task);
  void Finish(RoutineTask& task);
  bool IsDue(RoutineTask& task);
  void Compact();
  // The frame a WaitEndOfFrame awaited now resumes in.
  int64_t EndOfFrameDue() const;

  std::vector<std::shared_ptr<RoutineTask>> tasks_;
  int iterating_ = 0;
  int64_t lastEndOfFrame_ = -1;
};

}  // namespace af
