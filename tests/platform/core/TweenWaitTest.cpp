/*
 * Checks that a routine waiting on a tween resumes once the tween is no longer active, whether it
 * ran out or was killed. The routine reports through pointers to the test's locals, so those must
 * outlive it. Nothing advances by itself: each test runs main-loop frames by hand.
 */
#include <gtest/gtest.h>

#include "platform/core/MainLoop.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/TweenManager.h"
#include "platform/core/TweenWait.h"
#include "support/HeadlessEngine.h"

namespace af {
namespace {

Routine WaitThenMark(Tween tween, bool* done, bool* activeWhenResumed) {
  co_await WaitForCompletion(tween);
  *activeWhenResumed = tween.IsActive();
  *done = true;
}

class TweenWaitTest : public ::testing::Test {
 protected:
  void SetUp() override { test::ResetHeadlessEngine(30); }
  void TearDown() override { ProcessState::Reset(); }
};

TEST_F(TweenWaitTest, RoutineResumesOnceTheTweenHasEnded) {
  float v = 0;
  Tween t = DOValue(0, 1, 0.1f, [&](float x) { v = x; });
  bool done = false, activeWhenResumed = true;
  RoutineScheduler::Default().Start(WaitThenMark(t, &done, &activeWhenResumed));
  // endedAt keeps the first frame after which the tween was inactive. The bound of 30 frames ends
  // the loop if the routine never resumes.
  int frames = 0, endedAt = -1;
  while (!done && frames < 30) {
    MainLoop::Get().RunFrame();
    ++frames;
    if (t.IsActive()) {
      EXPECT_FALSE(done) << "frame " << frames;
    } else if (endedAt < 0) {
      endedAt = frames;
    }
  }
  EXPECT_TRUE(done);
  EXPECT_FALSE(activeWhenResumed);
  EXPECT_FLOAT_EQ(v, 1.f);
  // Tweens run after routines, so the routine sees the end in the next frame's routine phase.
  EXPECT_EQ(frames, endedAt + 1);
}

TEST_F(TweenWaitTest, KilledTweenAlsoReleasesTheRoutine) {
  Tween t = DOValue(0, 1, 10.f, [](float) {});
  bool done = false, activeWhenResumed = true;
  RoutineScheduler::Default().Start(WaitThenMark(t, &done, &activeWhenResumed));
  MainLoop::Get().RunFrame();
  // Killed between two frames, so the second frame is the routine's first chance to notice.
  t.Kill();
  MainLoop::Get().RunFrame();
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace af
