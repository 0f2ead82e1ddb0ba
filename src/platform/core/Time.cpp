/*
 * Holds the state of the frame clock in one object, which BeginFrame advances and the getters
 * read. Each frame's real step is either nominal or measured, and game time takes that step times
 * the scale. Settings changed during a frame therefore reach the steps when the next one begins.
 */
#include "platform/core/Time.h"

#include <algorithm>

namespace af {

namespace {

struct FrameClock {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  double time = 0;
  double unscaledTime = 0;
  float timeScale = 1;
  int64_t frameCount = 0;
  int targetFrameRate = 30;
  float fixedDeltaTime = 0.02f;
  bool fixedStepMode = false;
  bool inFixedStep = false;
  bool hasFrameStart = false;
  std::chrono::steady_clock::time_point frameStart{};
};

FrameClock& C() {
  static FrameClock clock;
  return clock;
}

// The step a frame takes when nothing was measured: the target's, or the default rate's when the
// target is unlimited.
float NominalStep(int targetFrameRate) {
  return 1.f / static_cast<float>(targetFrameRate > 0 ? targetFrameRate : 30);
}

}  // namespace

float Time::DeltaTime() {
  return C().inFixedStep ? C().fixedDeltaTime : C().deltaTime;
}
float Time::UnscaledDeltaTime() {
  return C().unscaledDeltaTime;
}
double Time::TimeSinceStart() {
  return C().time;
}
double Time::UnscaledTime() {
  return C().unscaledTime;
}

float Time::TimeScale() {
  return C().timeScale;
}
void Time::SetTimeScale(float scale) {
  // NaN fails the comparison as well, so it ends up as 0.
  C().timeScale = scale >= 0.f ? scale : 0.f;
}

int64_t Time::FrameCount() {
  return C().frameCount;
}

int Time::TargetFrameRate() {
  return C().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
  C().targetFrameRate = fps;
}

float Time::FixedDeltaTime() {
  return C().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
  // A zero or negative step would make the physics phase loop without end.
  if (seconds > 0.f) C().fixedDeltaTime = seconds;
}

bool Time::FixedStepMode() {
  return C().fixedStepMode;
}
void Time::SetFixedStepMode(bool on) {
  C().fixedStepMode = on;
}

void Time::Reset() {
  // This also clears hasFrameStart, so the next frame takes the nominal step instead of the time
  // since the last one.
  C() = FrameClock{};
}

void Time::BeginFrame() {
  auto& c = C();
  const auto now = Clock::now();
  float step;
  if (c.fixedStepMode || !c.hasFrameStart) {
    step = NominalStep(c.targetFrameRate);
  } else {
    step = std::chrono::duration<float>(now - c.frameStart).count();
    // A 0.4 s stall counts as 0.25 s; at a scale of 0.5 game time then gains 0.125 s.
    step = std::clamp(step, 0.f, kMaxStep);
  }
  // Recorded in fixed-step mode too, so that leaving the mode measures from the previous frame and
  // not from an old one.
  c.frameStart = now;
  c.hasFrameStart = true;
  c.unscaledDeltaTime = step;
  c.deltaTime = step * c.timeScale;
  c.unscaledTime += step;
  c.time += c.deltaTime;
  ++c.frameCount;
}

void Time::SetInFixedStep(bool inside) {
  C().inFixedStep = inside;
}

Time::Clock::time_point Time::FrameStartedAt() {
  return C().frameStart;
}

}  // namespace af
