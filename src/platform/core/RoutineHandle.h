#pragma once
// A handle to a started routine: ask whether it is done, stop it, or await it from another routine.
#include <memory>

#include "platform/core/Routine.h"

namespace af {

class RoutineHandle {
 public:
  RoutineHandle() = default;

  // True once the routine has finished or was stopped; an empty handle is done.
  bool IsDone() const;
  // Stops the routine; a routine stopping itself ends at its next suspension.
  void Stop();

  // Awaiting a handle resumes the awaiting routine in the first routine phase, after the frame it
  // started waiting, that finds the other routine done; a done routine continues at once.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}

 private:
  friend class RoutineScheduler;
  explicit RoutineHandle(std::weak_ptr<RoutineTask> task) : task_(std::move(task)) {}
  std::weak_ptr<RoutineTask> task_;
};

}  // namespace af
