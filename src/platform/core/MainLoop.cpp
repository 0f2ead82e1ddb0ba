#include "platform/core/MainLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "platform/core/Application.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

#if __has_include("platform/core/TimerManager.h")
#include "platform/core/TimerManager.h"
#define AF_HAS_TIMERS 1
#endif
#if __has_include("platform/core/TweenManager.h")
#include "platform/core/TweenManager.h"
#define AF_HAS_TWEENS 1
#endif

namespace af {

MainLoop& MainLoop::Get() {
  static auto* loop = new MainLoop;
  return *loop;
}

int MainLoop::AddHook(Phase phase, Hook hook) {
  hooks_.push_back({++nextHookId_, phase, std::move(hook)});
  return nextHookId_;
}

void MainLoop::RemoveHook(int id) {
  std::erase_if(hooks_, [id](const Entry& e) { return e.id == id; });
}

void MainLoop::ClearHooks() {
  hooks_.clear();
}

void MainLoop::Reset() {
  ClearHooks();
  framesRun_ = 0;
  fixedAccumulator_ = 0;
}

void MainLoop::RunHooks(Phase phase) {
  // A copy: a hook may add or remove hooks.
  std::vector<Hook> due;
  for (const auto& e : hooks_)
    if (e.phase == phase) due.push_back(e.hook);
  for (auto& hook : due) hook();
}

void MainLoop::RunFrame() {
  Time::BeginFrame();
  const float dt = Time::DeltaTime();
  [[maybe_unused]] const float unscaledDt = Time::UnscaledDeltaTime();
  auto& world = World::Get();
  auto& routines = RoutineScheduler::Default();

  // 1. Input: SDL events, or a test's scripted input, reach the UI and the joystick first.
  RunHooks(Phase::Input);

  // 2. Network: finished downloads deliver their callbacks here, on the main thread.
  RunHooks(Phase::Network);

  // 3. Fixed-step physics and trigger reports: whole steps of game time, as many as are due, capped so
  // that a stall does not snowball into ever longer frames.
  fixedAccumulator_ += dt;
  const double fixedStep = Time::FixedDeltaTime();
  int steps = 0;
  while (fixedAccumulator_ + 1e-9 >= fixedStep && steps < kMaxFixedStepsPerFrame) {
    Time::SetInFixedStep(true);
    RunHooks(Phase::FixedStep);
    Time::SetInFixedStep(false);
    fixedAccumulator_ -= fixedStep;
    ++steps;
  }
  if (steps == kMaxFixedStepsPerFrame)
    fixedAccumulator_ = std::fmod(std::max(fixedAccumulator_, 0.0), fixedStep);

  // 4. Update of every active, enabled component, over the list as it stands now; Start runs first
  // for those that have not started.
  world.UpdateComponents();

  // 5. Routines, then timers, then tweens, so that a routine's changes are seen by this frame's tweens.
  routines.Tick();
#ifdef AF_HAS_TIMERS
  TimerManager::Default().Tick(dt, unscaledDt);
#endif
#ifdef AF_HAS_TWEENS
  TweenManager::Default().Tick(dt, unscaledDt);
#endif

  // 6. LateUpdate (cameras follow what moved), then the after-update hooks (the session's interstitial
  // tick, billboards).
  world.LateUpdateComponents();
  RunHooks(Phase::AfterUpdate);

  // 7. Deferred destruction, then a pending scene change: the frame's logic is over, so nothing holds a
  // pointer into what goes away.
  world.FlushDestroyed();
  SceneManager::ProcessPendingLoad();

  // 8. Camera blend, render, UI and present; then the routines waiting for the end of the frame; then
  // the frame limiter, unless the clock is stepped.
  RunHooks(Phase::Render);
  routines.TickEndOfFrame();
  ++framesRun_;
#if !defined(__EMSCRIPTEN__)
  // (In a browser the page's animation frames pace the loop instead: MainLoopWeb.cpp.)
  const int fps = Time::TargetFrameRate();
  if (!Time::FixedStepMode() && fps > 0) {
    const auto frameEnd =
        Time::FrameStartedAt() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                     std::chrono::duration<double>(1.0 / fps));
    std::this_thread::sleep_until(frameEnd);
  }
#endif
}

#if !defined(__EMSCRIPTEN__)

int64_t MainLoop::Run(RunLimits limits) {
  const double startTime = Time::TimeSinceStart();
  int64_t frames = 0;
  while (!Application::IsQuitRequested()) {
    if (limits.MaxFrames >= 0 && frames >= limits.MaxFrames) break;
    if (limits.MaxGameSeconds >= 0 && Time::TimeSinceStart() - startTime + 1e-9 >= limits.MaxGameSeconds)
      break;
    RunFrame();
    ++frames;
  }
  return frames;
}

#endif

}  // namespace af
