/*
 * Checks how a TimerManager turns ticks into callbacks for repeating and one-shot timers, and the
 * ways a timer can end early. The fixture owns the manager and hands it time directly, so a case
 * is an exact series of steps with no real clock involved. Callbacks count into locals of the
 * test, which are then compared with the number of periods that fit into the time passed.
 */
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "platform/core/ObjectLife.h"
#include "platform/core/TimerManager.h"

namespace af {
namespace {

// A private manager per case keeps the cases independent of the process-wide one.
class TimerTest : public ::testing::Test {
 protected:
  void Tick(float dt) { timers.Tick(dt, dt); }
  TimerManager timers;
};

TEST_F(TimerTest, IntervalFiresOncePerElapsedPeriodAndCarriesTheRemainder) {
  int fired = 0;
  Disposable d = timers.Interval(0.5f, [&] { ++fired; });
  Tick(0.4f);
  EXPECT_EQ(fired, 0);
  Tick(0.2f);  // 0.6: one period, 0.1 left over
  EXPECT_EQ(fired, 1);
  Tick(1.25f);  // 1.35 since the last firing: two periods
  EXPECT_EQ(fired, 3);
  Tick(0.15f);  // the 0.35 carried plus 0.15 completes a period only if the remainder was kept
  EXPECT_EQ(fired, 4);
}

TEST_F(TimerTest, ScaledAndUnscaledTimersReadTheirOwnClock) {
  int scaled = 0, unscaled = 0;
  Disposable a = timers.Interval(1.f, [&] { ++scaled; });
  Disposable b = timers.Interval(
      1.f, [&] { ++unscaled; }, /*unscaled=*/true);
  timers.Tick(0.f, 1.f);  // game paused: time scale zero
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(unscaled, 1);
}

TEST_F(TimerTest, OneShotFiresOnceAndDisposedTimersStop) {
  int once = 0, stopped = 0;
  Disposable shot = timers.Timer(0.3f, [&] { ++once; });
  Disposable interval = timers.Interval(0.1f, [&] { ++stopped; });
  Tick(0.2f);
  EXPECT_EQ(once, 0);
  Tick(0.2f);
  // Five seconds is many times the 0.3 delay, so a one-shot that rearmed itself would count past
  // one here.
  Tick(5.f);
  EXPECT_EQ(once, 1);
  const int before = stopped;
  interval.Dispose();
  Tick(1.f);
  EXPECT_EQ(stopped, before);
  EXPECT_EQ(timers.ActiveCount(), 0u);
}

TEST_F(TimerTest, IntervalCanStopItselfPartWayThroughALongTick) {
  int fired = 0;
  Disposable d;
  d = timers.Interval(0.1f, [&] {
    // The callback reaches its own handle by reference; d is assigned before the first Tick can
    // fire it. One second holds about ten periods of 0.1, so the count stops at two only if
    // disposal is noticed between firings of the same tick.
    if (++fired == 2) d.Dispose();
  });
  Tick(1.f);
  EXPECT_EQ(fired, 2);
}

TEST_F(TimerTest, NonPositivePeriodIsDisabled) {
  int fired = 0;
  // NaN fails ordered comparisons, so a guard written as period <= 0 would let it through.
  for (float period : {0.f, -1.f, std::numeric_limits<float>::quiet_NaN()}) {
    Disposable d = timers.Interval(period, [&] { ++fired; });
    Tick(0.016f);
    Tick(1.f);
  }
  EXPECT_EQ(fired, 0);
}

TEST_F(TimerTest, TimersAddedInsideACallbackStartCountingOnTheNextTick) {
  int inner = 0;
  Disposable innerHandle;
  Disposable outer = timers.Timer(0.f, [&] { innerHandle = timers.Timer(0.f, [&] { ++inner; }); });
  Tick(1.f);
  EXPECT_EQ(inner, 0);
  Tick(0.f);
  EXPECT_EQ(inner, 1);
}

TEST_F(TimerTest, OwnedTimerEndsWithItsOwner) {
  LifeToken life = std::make_shared<ObjectLife>();
  int fired = 0;
  timers.Interval(0.1f, life, [&] { ++fired; }).Release();
  Tick(0.1f);
  EXPECT_EQ(fired, 1);
  // The token is first marked dead while it still exists and then freed; the timer must stay
  // silent in both states.
  life->alive = false;
  Tick(0.1f);
  life.reset();
  Tick(0.1f);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(timers.ActiveCount(), 0u);
}

TEST_F(TimerTest, ResetStopsEverythingAndOldHandlesStayHarmless) {
  int fired = 0;
  Disposable d = timers.Interval(0.1f, [&] { ++fired; });
  timers.Reset();
  Tick(1.f);
  EXPECT_EQ(fired, 0);
  d.Dispose();
}

}  // namespace
}  // namespace af
