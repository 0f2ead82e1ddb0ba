#pragma once
// The frame: one function, RunFrame, fixes the order of everything that happens in a frame. The
// platform plugs input, network, physics and rendering in as hooks; the scene objects, routines,
// timers and tweens are run directly.
#include <cstdint>
#include <functional>
#include <vector>

namespace af {

struct RunLimits {
  int64_t MaxFrames = -1;      // < 0: no limit
  double MaxGameSeconds = -1;  // game time run by this call; < 0: no limit
};

class MainLoop {
 public:
  enum class Phase { Input, Network, FixedStep, AfterUpdate, Render };
  using Hook = std::function<void()>;

  static MainLoop& Get();

  // Hooks of a phase run in order of addition. FixedStep hooks run once per physics step, with
  // Time::DeltaTime() reading Time::FixedDeltaTime(). Returns an id for RemoveHook.
  int AddHook(Phase phase, Hook hook);
  void RemoveHook(int id);
  void ClearHooks();

  void RunFrame();
  // Runs frames until Application::Quit is requested or a limit is reached; returns the frames run.
  int64_t Run(RunLimits limits = {});
  // Frames run since the start (or the last Reset).
  int64_t FramesRun() const { return framesRun_; }

  // The most physics steps one frame takes; after a long stall the rest of the time is dropped.
  static constexpr int kMaxFixedStepsPerFrame = 5;

  // Drops the hooks, the frame count and the physics time carried over; for tests.
  void Reset();

 private:
  struct Entry {
    int id;
    Phase phase;
    Hook hook;
  };
  void RunHooks(Phase phase);

  std::vector<Entry> hooks_;
  int nextHookId_ = 0;
  int64_t framesRun_ = 0;
  double fixedAccumulator_ = 0;
};

}  // namespace af
