#include "platform/core/RoutineScheduler.h"

#include <functional>

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/RoutineTask.h"
#include "platform/core/Time.h"

namespace af {

namespace {

// Sums of frame steps may land a hair short of a due time; a microsecond of slack keeps a wait of
// exactly N frames' length from taking N + 1 frames.
constexpr double kTimeSlack = 1e-6;

bool SameOwner(const WeakLife& a, const WeakLife& b) {
  return !a.owner_before(b) && !b.owner_before(a);
}

void LogException(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    Log::Error(std::string("routine ended by an exception: ") + ex.what());
  } catch (...) {
    Log::Error("routine ended by an exception");
  }
}

}  // namespace

RoutineScheduler& RoutineScheduler::Default() {
  // Never destroyed: routine frames hold objects whose destructors may reach other singletons.
  static auto* scheduler = new RoutineScheduler;
  return *scheduler;
}

RoutineScheduler::~RoutineScheduler() {
  Reset();
}

RoutineHandle RoutineScheduler::Start(Routine routine, WeakLife owner) {
  if (!routine.Valid()) return {};
  const bool owned = !SameOwner(owner, WeakLife{});
  if (owned && !IsAlive(owner)) return {};
  auto task = std::make_shared<RoutineTask>();
  task->scheduler = this;
  task->owner = std::move(owner);
  task->owned = owned;
  task->root = std::move(routine);
  task->root.h_.promise().task = task.get();
  task->leaf = task->root.h_;
  tasks_.push_back(task);
  Resume(task);
  return RoutineHandle(task);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  if (auto task = handle.task_.lock()) Kill(*task);
}

void RoutineScheduler::StopAllOwnedBy(const WeakLife& owner) {
  // Indexed, because destroying a routine's frames may start or stop other routines.
  for (size_t i = 0; i < tasks_.size(); ++i) {
    auto task = tasks_[i];
    if (task->owned && SameOwner(task->owner, owner)) Kill(*task);
  }
  if (!iterating_) Compact();
}

int RoutineScheduler::CountOwnedBy(const WeakLife& owner) const {
  return static_cast<int>(std::count_if(tasks_.begin(), tasks_.end(), [&](const auto& t) {
    return !t->Finished() && t->owned && SameOwner(t->owner, owner);
  }));
}

int RoutineScheduler::ActiveCount() const {
  return static_cast<int>(
      std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->Finished(); }));
}

void RoutineScheduler::ResumeDue(const std::function<bool(RoutineTask&)>& due) {
  ++iterating_;
  // Routines started during the pass are appended and wait for a later one, so the count taken
  // here covers every routine that can be due.
  const size_t count = tasks_.size();
  for (size_t i = 0; i < count && i < tasks_.size(); ++i) {
    auto task = tasks_[i];
    if (task->done || task->running) continue;
    if (task->ShouldEnd()) {
      Kill(*task);
      continue;
    }
    if (due(*task)) Resume(task);
  }
  --iterating_;
  if (!iterating_) Compact();
}

void RoutineScheduler::Tick() {
  ResumeDue([this](RoutineTask& t) { return t.wait.kind != RoutineWaitKind::EndOfFrame && IsDue(t); });
}

void RoutineScheduler::TickEndOfFrame() {
  lastEndOfFrame_ = Time::FrameCount();
  ResumeDue([](RoutineTask& t) {
    return t.wait.kind == RoutineWaitKind::EndOfFrame && Time::FrameCount() >= t.wait.frame;
  });
}

void RoutineScheduler::Reset() {
  for (size_t i = 0; i < tasks_.size(); ++i) {
    auto task = tasks_[i];
    Kill(*task);
  }
  if (!iterating_) tasks_.clear();
  lastEndOfFrame_ = -1;
}

bool RoutineScheduler::IsDue(RoutineTask& task) {
  auto& w = task.wait;
  const int64_t frame = Time::FrameCount();
  switch (w.kind) {
    case RoutineWaitKind::None:
      return true;
    case RoutineWaitKind::Frames:
      return frame >= w.frame;
    case RoutineWaitKind::GameSeconds:
      return frame > w.frame && Time::TimeSinceStart() + kTimeSlack >= w.until;
    case RoutineWaitKind::RealSeconds:
      return frame > w.frame && Time::UnscaledTime() + kTimeSlack >= w.until;
    case RoutineWaitKind::Condition:
      if (frame <= w.frame) return false;
      try {
        return !w.condition || w.condition();
      } catch (...) {
        LogException(std::current_exception());
        Kill(task);
        return false;
      }
    case RoutineWaitKind::Routine: {
      if (frame <= w.frame) return false;
      auto other = w.other.lock();
      return !other || other->Finished();
    }
    case RoutineWaitKind::EndOfFrame:
      return false;
  }
  return false;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineTask>& task) {
  // The shared pointer keeps the record alive even if the routine resets the scheduler.
  std::shared_ptr<RoutineTask> keep = task;
  RoutineTask& t = *keep;
  t.running = true;
  t.wait = {};
  t.leaf.resume();
  t.running = false;
  if (t.root.h_.done()) {
    if (t.root.h_.promise().exception) LogException(t.root.h_.promise().exception);
    Finish(t);
  } else if (t.ShouldEnd()) {
    Finish(t);
  }
}

void RoutineScheduler::Kill(RoutineTask& task) {
  if (task.done) return;
  // A routine cannot be destroyed while its own code is on the stack; it ends when it suspends.
  if (task.running) {
    task.stopRequested = true;
    return;
  }
  Finish(task);
}

void RoutineScheduler::Finish(RoutineTask& task) {
  task.done = true;
  task.leaf = {};
  // Moved out first: the destructors of the routine's locals may call back into the scheduler.
  Routine frames = std::move(task.root);
  RoutineWait wait = std::move(task.wait);
  task.wait = {};
}

void RoutineScheduler::Compact() {
  std::erase_if(tasks_, [](const auto& t) { return t->done; });
}

int64_t RoutineScheduler::EndOfFrameDue() const {
  const int64_t frame = Time::FrameCount();
  return lastEndOfFrame_ >= frame ? frame + 1 : frame;
}

}  // namespace af
