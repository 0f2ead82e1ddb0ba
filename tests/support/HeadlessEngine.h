#pragma once
// Puts the process back to a clean, headless state for a test (the app's own reset: no objects,
// scenes, routines, timers, tweens, hooks, services or messages left from the last test), with the
// clock in fixed steps of 1/30 s (or another frame rate), as a headless run has it.
#include "app/ProcessState.h"
#include "platform/core/Time.h"

namespace af::test {

inline void ResetHeadlessEngine(int frameRate = 30) {
  ProcessState::Reset();
  Time::SetFixedStepMode(true);
  Time::SetTargetFrameRate(frameRate);
}

}  // namespace af::test
