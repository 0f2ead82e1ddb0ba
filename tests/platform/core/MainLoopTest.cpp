// The frame: the order of its phases, the physics steps, the frame clock and the run limits.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/CoreTestSupport.h"
#include "platform/core/Routine.h"

namespace af::test {
namespace {

using Events = std::vector<std::string>;

class MainLoopTest : public CoreTest {};

// Notes each of its callbacks, and destroys itself on its first Update.
class SelfDestroying : public Recorder {
 public:
  using Recorder::Recorder;

 protected:
  void Update() override {
    Recorder::Update();
    // Destroy only marks the object here: OnDisable and OnDestroy come later in the same frame,
    // after the AfterUpdate hooks.
    World::Get().Destroy(&GetGameObject());
  }
};

Routine AfterUpdate(EventLog* log) {
  // Started between frames, the routine resumes in the very next one, after the Update calls. The
  // second wait resumes in that same frame, once the Render hooks have run.
  co_await NextFrame();
  log->Add("routine");
  co_await WaitEndOfFrame();
  log->Add("routine.endOfFrame");
}

TEST_F(MainLoopTest, OneFrameRunsItsPhasesInOrder) {
  auto& loop = MainLoop::Get();
  // The hooks are added in an order unlike that of the phases, so the recorded order can only come
  // from the loop and not from registration.
  loop.AddHook(MainLoop::Phase::Render, [this] { log_.Add("render"); });
  loop.AddHook(MainLoop::Phase::AfterUpdate, [this] { log_.Add("afterUpdate"); });
  loop.AddHook(MainLoop::Phase::FixedStep, [this] { log_.Add("fixedStep"); });
  loop.AddHook(MainLoop::Phase::Network, [this] { log_.Add("network"); });
  loop.AddHook(MainLoop::Phase::Input, [this] { log_.Add("input"); });
  SceneManager::RegisterScene("Next", [this] { log_.Add("scene.build"); });
  GameObject::Create("o")->AddComponent<SelfDestroying>(log_, "c");
  RoutineScheduler::Default().Start(AfterUpdate(&log_));
  SceneManager::LoadScene("Next");
  // Drops the Awake and OnEnable events recorded while the object was set up, leaving only what
  // the frame itself does.
  log_.Clear();

  Frames(1);
  EXPECT_EQ(log_.Take(),
            (Events{"input", "network", "fixedStep", "c.Start", "c.Update", "routine", "afterUpdate",
                    "c.OnDisable", "c.OnDestroy", "scene.build", "render", "routine.endOfFrame"}));
}

TEST_F(MainLoopTest, PhysicsTakesWholeFixedStepsOfGameTime) {
  int steps = 0;
  float stepSeen = 0;
  struct Case {
    float timeScale;
    int frames;
    int expectedSteps;
  } cases[] = {
      {1.f, 30, 50},  // one second of 0.02 s steps
      {2.f, 15, 50},  // half a second at double speed
      {0.f, 30, 0},   // paused
      {60.f, 3, 15},  // 100 steps due, five per frame at most, the rest dropped
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << "time scale " << k.timeScale);
    // Removes the hook of the case before, which would otherwise count each step again, and starts
    // the clock afresh.
    ResetCore();
    MainLoop::Get().AddHook(MainLoop::Phase::FixedStep, [&] {
      ++steps;
      stepSeen = Time::DeltaTime();
    });
    steps = 0;
    Time::SetTimeScale(k.timeScale);
    Frames(k.frames);
    EXPECT_EQ(steps, k.expectedSteps);
    if (steps > 0) {
      EXPECT_FLOAT_EQ(stepSeen, 0.02f) << "DeltaTime reads the fixed step inside the physics phase";
    }
    // Outside the physics phase DeltaTime is the scaled frame step again. Dropping steps does not
    // shorten it: at scale 60 it reads 2 seconds, though five steps cover only 0.1.
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.f / 30.f * k.timeScale);
  }
}

TEST_F(MainLoopTest, TheSteppedClockAdvancesOneTargetFrameAtATime) {
  Time::SetTimeScale(0.5f);
  Frames(30);
  EXPECT_EQ(Time::FrameCount(), 30);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.f / 30.f);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.5f / 30.f);
  EXPECT_NEAR(Time::UnscaledTime(), 1.0, 1e-6);
  EXPECT_NEAR(Time::TimeSinceStart(), 0.5, 1e-6);

  // A negative scale is stored as zero, so game time stops while unscaled time goes on.
  Time::SetTimeScale(-3.f);
  EXPECT_EQ(Time::TimeScale(), 0.f);
  Time::SetTargetFrameRate(60);
  Frames(1);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.f / 60.f);
  EXPECT_EQ(Time::DeltaTime(), 0.f);
  // Unlimited frame rate, stepped: the default rate's step.
  Time::SetTargetFrameRate(0);
  Frames(1);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.f / 30.f);
}

TEST_F(MainLoopTest, AMeasuredStepIsClampedAfterAStall) {
  // The fixture sets a stepped clock; this test needs real time to be measured.
  Time::SetFixedStepMode(false);
  Time::SetTargetFrameRate(0);  // no sleeping in the limiter
  Frames(1);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Frames(1);
  // The stall lasts at least 0.3 s, so this holds only while kMaxStep is below that.
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), Time::kMaxStep);
}

TEST_F(MainLoopTest, RunStopsAtAFrameLimitAGameTimeLimitOrAQuit) {
  auto& loop = MainLoop::Get();
  // The limits are frames, then seconds of game time; -1 turns one off.
  EXPECT_EQ(loop.Run({10, -1}), 10);
  EXPECT_EQ(loop.Run({-1, 1.0}), 30) << "one second of game time at 30 frames per second";
  Time::SetTimeScale(2.f);
  // Each frame now adds 2/30 s, so 15 frames make one second. Earlier runs already used more than
  // a second, so the limit counts from the start of each call.
  EXPECT_EQ(loop.Run({-1, 1.0}), 15);
  // The total spans the calls: 10 + 30 + 15.
  EXPECT_EQ(loop.FramesRun(), 55);

  int frames = 0;
  const int hook = loop.AddHook(MainLoop::Phase::AfterUpdate, [&] {
    if (++frames == 4) Application::Quit();
  });
  EXPECT_EQ(loop.Run(), 4) << "the frame that asked to quit is completed";
  EXPECT_EQ(loop.Run(), 0) << "the request stays until it is reset";
  Application::ResetQuit();
  loop.RemoveHook(hook);
  EXPECT_EQ(loop.Run({3, -1}), 3);
  // Still 4, as the hook was removed before the last three frames.
  EXPECT_EQ(frames, 4);
}

TEST_F(MainLoopTest, AHookMayRemoveItselfAndAddOthers) {
  auto& loop = MainLoop::Get();
  int self = 0;
  std::vector<std::string> seen;
  // self is captured by reference because the id is known only once AddHook has returned.
  self = loop.AddHook(MainLoop::Phase::Input, [&] {
    seen.push_back("once");
    loop.RemoveHook(self);
    // Runs after the hook has removed itself and still uses its captures, so the loop must keep a
    // running hook alive until it returns.
    loop.AddHook(MainLoop::Phase::Input, [&] { seen.push_back("added"); });
  });
  Frames(3);
  // A hook added during its own phase first runs in the next frame, so three frames give one call
  // of the first hook and two of the added one.
  EXPECT_EQ(seen, (std::vector<std::string>{"once", "added", "added"}));
}

}  // namespace
}  // namespace af::test
