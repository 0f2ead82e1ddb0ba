#include "platform/core/Routine.h"

#include "platform/core/RoutineScheduler.h"
#include "platform/core/RoutineTask.h"
#include "platform/core/Time.h"

namespace af {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  // A stopped routine must not run its parent on: the code after the child would run although the
  // routine was stopped, so control returns to the scheduler instead, which destroys the frames.
  if (p.continuation && !(p.task && p.task->ShouldEnd())) return p.continuation;
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  RoutineTask* task = parent.promise().task;
  if (task && task->ShouldEnd()) return std::noop_coroutine();
  h_.promise().task = task;
  h_.promise().continuation = parent;
  return h_;
}

bool RoutineWaiter::await_suspend(Routine::Handle h) {
  RoutineTask* task = h.promise().task;
  // Suspending hands control back to the scheduler, which ends a stopped routine there.
  if (!task || task->ShouldEnd()) return true;
  RoutineWait w;
  w.kind = kind_;
  w.frame = Time::FrameCount();
  switch (kind_) {
    case RoutineWaitKind::Frames:
      if (amount_ <= 0) return false;
      w.frame += static_cast<int64_t>(amount_);
      break;
    case RoutineWaitKind::GameSeconds:
      if (amount_ <= 0) return false;
      w.until = Time::TimeSinceStart() + amount_;
      break;
    case RoutineWaitKind::RealSeconds:
      if (amount_ <= 0) return false;
      w.until = Time::UnscaledTime() + amount_;
      break;
    case RoutineWaitKind::EndOfFrame:
      w.frame = task->scheduler->EndOfFrameDue();
      break;
    case RoutineWaitKind::Condition:
      // A condition that already holds continues without yielding, so a routine that waits for
      // something already done does not lose a frame.
      if (!condition_ || condition_()) return false;
      w.condition = std::move(condition_);
      break;
    case RoutineWaitKind::None:
    case RoutineWaitKind::Routine:
      return false;
  }
  task->wait = std::move(w);
  task->leaf = h;
  return true;
}

RoutineWaiter WaitFrames(int n) {
  return {RoutineWaitKind::Frames, static_cast<double>(n)};
}
RoutineWaiter WaitSeconds(float seconds) {
  return {RoutineWaitKind::GameSeconds, seconds};
}
RoutineWaiter WaitSecondsRealtime(float seconds) {
  return {RoutineWaitKind::RealSeconds, seconds};
}
RoutineWaiter WaitMilliseconds(int milliseconds) {
  return {RoutineWaitKind::GameSeconds, milliseconds / 1000.0};
}
RoutineWaiter WaitEndOfFrame() {
  return {RoutineWaitKind::EndOfFrame, 0};
}
RoutineWaiter WaitUntil(std::function<bool()> condition) {
  return {RoutineWaitKind::Condition, 0, std::move(condition)};
}
RoutineWaiter WaitUntil(std::shared_ptr<const bool> flag) {
  // Built here, outside any coroutine, so the closure never sits in a co_await expression.
  if (!flag) return WaitUntil(std::function<bool()>{});
  return WaitUntil([flag = std::move(flag)] { return *flag; });
}
RoutineWaiter WaitWhile(std::function<bool()> condition) {
  if (!condition) return WaitUntil(std::function<bool()>{});
  return WaitUntil([c = std::move(condition)] { return !c(); });
}

}  // namespace af
