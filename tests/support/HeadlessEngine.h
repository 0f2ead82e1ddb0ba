#pragma once
// Puts the engine back to a clean, headless state for a test: no objects, scenes, routines, timers,
// tweens, hooks or messages left from the last test, volumes dropped, and the clock in fixed steps
// of 1/30 s (or another frame rate), as a headless run has it.
#include "platform/core/MainLoop.h"
#include "platform/core/MessageBroker.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/TimerManager.h"
#include "platform/core/TweenManager.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"

namespace af::test {

inline void ResetHeadlessEngine(int frameRate = 30) {
  World::Get().Reset();
  SceneManager::Reset();
  RoutineScheduler::Default().Reset();
  TimerManager::Default().Reset();
  TweenManager::Default().Reset();
  MainLoop::Get().Reset();
  MainLoop::Get().ClearHooks();
  MessageBroker::Default().Reset();
  Physics::Reset();
  Time::Reset();
  Time::SetFixedStepMode(true);
  Time::SetTargetFrameRate(frameRate);
}

}  // namespace af::test
