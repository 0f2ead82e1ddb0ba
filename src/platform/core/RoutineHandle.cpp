/*
 * Reaches a started routine through a weak pointer, and parks an awaiting one by filling in its
 * task's wait and leaf for the scheduler.
 */
#include "platform/core/RoutineHandle.h"

#include "platform/core/RoutineScheduler.h"
#include "platform/core/RoutineTask.h"
#include "platform/core/Time.h"

namespace af {

bool RoutineHandle::IsDone() const {
  auto task = task_.lock();
  return !task || task->Finished();
}

void RoutineHandle::Stop() {
  if (auto task = task_.lock()) task->scheduler->Kill(*task);
}

bool RoutineHandle::await_suspend(Routine::Handle h) {
  RoutineTask* task = h.promise().task;
  if (!task || task->ShouldEnd()) return true;
  if (IsDone()) return false;
  task->wait = {};
  task->wait.kind = RoutineWaitKind::Routine;
  task->wait.frame = Time::FrameCount();
  // Held weakly, so waiting keeps no record alive; IsDue takes an expired one as finished.
  task->wait.other = task_;
  task->leaf = h;
  return true;
}

}  // namespace af
