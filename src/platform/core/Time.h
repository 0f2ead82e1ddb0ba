#pragma once
// The frame clock: this frame's time step, game time (scaled) and real time (unscaled), the time
// scale, the frame count and the target frame rate. The main loop advances it once per frame.
#include <chrono>
#include <cstdint>

namespace af {

class Time {
 public:
  // This frame's step in game time (the unscaled step times the time scale). Inside the fixed-step
  // hooks it reads FixedDeltaTime, so physics code may use it like any other step.
  static float DeltaTime();
  static float UnscaledDeltaTime();
  // Game time since the start: the sum of the scaled steps, taken at the start of each frame.
  static double TimeSinceStart();
  static double UnscaledTime();

  static float TimeScale();
  // Negative and NaN scales are clamped to 0 (time stops); the change applies from the next frame.
  static void SetTimeScale(float scale);

  // Frames begun so far: 1 during the first frame, 0 before it.
  static int64_t FrameCount();

  // The limiter's target; 30 by default, and 0 or less means as fast as possible.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);

  // The physics step in game time, 0.02 s by default.
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);

  // In fixed-step mode (headless runs and tests) every frame advances exactly 1/TargetFrameRate s of
  // real time (1/30 s when the target is unlimited) and the loop never sleeps; otherwise the step is
  // measured on the steady clock and clamped to at most kMaxStep.
  static bool FixedStepMode();
  static void SetFixedStepMode(bool on);

  static constexpr float kMaxStep = 0.25f;

  // Back to the defaults and frame zero; for tests.
  static void Reset();

 private:
  friend class MainLoop;
  using Clock = std::chrono::steady_clock;
  // Starts a frame: computes its step and advances both clocks and the frame count.
  static void BeginFrame();
  static void SetInFixedStep(bool inside);
  static Clock::time_point FrameStartedAt();
};

}  // namespace af
