/*
 * Pins down how tweens, sequences and easing curves behave over exact amounts of time. Cases build
 * tweens with DOValue or To, leave them to the process-wide TweenManager or put them in a Sequence
 * that drives them, then advance the manager by hand and check the values written and the
 * callbacks counted. Setters and callbacks hold references to locals of the test, so a tween must
 * not be ticked after those locals are gone; the resets around cases and between table rows guard
 * against that. The Ease cases at the end need no manager and evaluate the curves directly.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "app/ProcessState.h"
#include "platform/core/Ease.h"
#include "platform/core/ObjectLife.h"
#include "platform/core/Sequence.h"
#include "platform/core/Tween.h"
#include "platform/core/TweenManager.h"

namespace af {
namespace {

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override { ProcessState::Reset(); }
  void TearDown() override { ProcessState::Reset(); }
  static void Tick(float dt) { TweenManager::Default().Tick(dt, dt); }
  // A linear 0..to tween that writes into *out, the simplest thing to read positions from.
  static Tween Linear(float* out, float to, float duration) {
    // The raw pointer is captured, so *out must outlive the tween. Linear easing makes the value
    // simply to * elapsed / duration, which is what the expected numbers rely on.
    return DOValue(0, to, duration, [out](float v) { *out = v; }).SetEase(Ease::Linear);
  }
};

TEST_F(TweenTest, SequenceHandsTimeBeyondAStepToTheNextStep) {
  float a = -1, b = -1;
  Tween second = Linear(&b, 1, 0.1f);
  Sequence seq = Sequence::Create().Append(Linear(&a, 1, 0.1f)).Append(second);
  // The first step uses 0.1 s and the remaining 0.05 s goes to the second, which is then half
  // done.
  Tick(0.15f);
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_NEAR(b, 0.5f, 1e-5f);
  EXPECT_NEAR(second.Elapsed(), 0.05f, 1e-6f);
  EXPECT_EQ(TweenManager::Default().ActiveCount(), 1u) << "steps are driven by the sequence, not the manager";
}

TEST_F(TweenTest, TickEndingExactlyOnAStepBoundaryRunsItsEventsOnce) {
  int firstDone = 0, calls = 0;
  float a = 0, b = 0;
  Sequence::Create()
      .Append(Linear(&a, 1, 0.1f).OnComplete([&] { ++firstDone; }))
      .AppendCallback([&] { ++calls; })
      .Append(Linear(&b, 1, 0.1f));
  // This tick stops exactly where the first step, the callback and the second step meet. The
  // boundary's events belong to the tick that reaches it, and the next tick, starting from the
  // same time, must not run them again.
  Tick(0.1f);
  EXPECT_EQ(firstDone, 1);
  EXPECT_EQ(calls, 1);
  Tick(0.05f);
  Tick(1.f);
  EXPECT_EQ(firstDone, 1);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(b, 1.f);
}

TEST_F(TweenTest, NextStepStartsFromWhereThePreviousOneLeftTheValue) {
  float x = 0;
  auto get = [&x] { return x; };
  auto set = [&x](const float& v) { x = v; };
  Sequence::Create()
      .Append(To<float>(get, set, 1.f, 0.1f).SetEase(Ease::Linear))
      .Append(To<float>(get, set, 3.f, 0.1f).SetEase(Ease::Linear));
  Tick(0.15f);  // the second step reads its start (1) in the same tick the first one ends
  // Halfway from 1 to 3 is 2. A start value read when the sequence was built would be 0 and give
  // 1.5.
  EXPECT_NEAR(x, 2.f, 1e-5f);
  Tick(1.f);
  EXPECT_FLOAT_EQ(x, 3.f);
}

TEST_F(TweenTest, LoopsCarryLeftoverTimeIntoTheNextLoop) {
  struct Case {
    LoopType type;
    float tick;
    float expected;
  };
  // A loop goes from 0 to 1 in one second. At 1.25 s there is 0.25 s left for the second loop:
  // Restart shows 0.25, Yoyo has come back from 1 to 0.75, and Incremental adds the finished loop
  // to reach 1.25. At 2.5 s Yoyo is in its third loop, moving forward again, at 0.5.
  const Case cases[] = {
      {LoopType::Restart, 1.25f, 0.25f},
      {LoopType::Yoyo, 1.25f, 0.75f},
      {LoopType::Incremental, 1.25f, 1.25f},
      {LoopType::Yoyo, 2.5f, 0.5f},
  };
  for (const Case& c : cases) {
    float v = -1;
    Linear(&v, 1, 1.f).SetLoops(3, c.type);
    Tick(c.tick);
    EXPECT_NEAR(v, c.expected, 1e-5f) << "loop type " << static_cast<int>(c.type) << " tick " << c.tick;
    TweenManager::Default().Reset();
  }
}

TEST_F(TweenTest, YoyoEndsBackAtTheStartAndIncrementalKeepsGoing) {
  float yoyo = -1, inc = -1;
  DOValue(2, 5, 0.3f, [&](float v) { yoyo = v; }).SetLoops(2, LoopType::Yoyo).SetEase(Ease::OutBack);
  Linear(&inc, 1, 0.3f).SetLoops(3, LoopType::Incremental);
  // The steps total 3.3 s, well past both tweens. Since 0.033 does not divide 0.3 evenly, loop
  // ends fall inside a tick, and the final values must still be exact.
  for (int i = 0; i < 100; ++i) Tick(0.033f);
  EXPECT_FLOAT_EQ(yoyo, 2.f);
  EXPECT_FLOAT_EQ(inc, 3.f);
  EXPECT_EQ(TweenManager::Default().ActiveCount(), 0u);
}

TEST_F(TweenTest, CompletionFiresExactlyOnce) {
  struct Case {
    std::string name;
    int loops;
    std::vector<float> ticks;
    bool completeTwice;
  };
  // Forty steps of 0.033 make 1.32 s, enough for three loops of 0.25 s. The 100 s step crosses all
  // loop ends at once. The endless row has no natural end, so there Complete() has to finish it
  // and still leave the value at 1.
  const Case cases[] = {
      {"small steps", 1, std::vector<float>(40, 0.033f), false},
      {"one huge step", 1, {100.f}, false},
      {"loops in small steps", 3, std::vector<float>(40, 0.033f), false},
      {"loops in one step", 3, {100.f}, false},
      {"Complete() twice, then ticks", 3, {0.1f}, true},
      {"Complete() on endless loops", -1, {0.1f}, true},
  };
  for (const Case& c : cases) {
    int completions = 0, kills = 0;
    float v = 0;
    Tween t =
        Linear(&v, 1, 0.25f).SetLoops(c.loops).OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
    for (float dt : c.ticks) Tick(dt);
    if (c.completeTwice) {
      // The first call ends the tween; the calls and the tick after it are further paths that
      // could fire the callbacks a second time.
      t.Complete();
      t.Complete();
      t.Kill(true);
      Tick(1.f);
    }
    EXPECT_EQ(completions, 1) << c.name;
    // OnKill also runs when a tween ends by completing, not just after Kill().
    EXPECT_EQ(kills, 1) << c.name;
    EXPECT_FALSE(t.IsActive()) << c.name;
    EXPECT_FLOAT_EQ(v, 1.f) << c.name;
    TweenManager::Default().Reset();
  }
}

TEST_F(TweenTest, KillWithoutCompletingSkipsOnCompleteAndKillWithCompleteJumpsToTheEnd) {
  float a = 0, b = 0;
  int aDone = 0, bDone = 0;
  Tween ta = Linear(&a, 1, 1.f).OnComplete([&] { ++aDone; });
  Tween tb = Linear(&b, 1, 1.f).OnComplete([&] { ++bDone; });
  Tick(0.5f);
  ta.Kill();
  tb.Kill(true);
  // A plain kill leaves the value where the last tick put it, and this further second must not
  // move it.
  Tick(1.f);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_EQ(aDone, 0);
  EXPECT_FLOAT_EQ(b, 1.f);
  EXPECT_EQ(bDone, 1);
}

TEST_F(TweenTest, TweenDiesSilentlyWithItsTarget) {
  LifeToken life = std::make_shared<ObjectLife>();
  float v = 0;
  int writes = 0, completions = 0, kills = 0;
  Tween t = DOValue(0, 1, 1.f,
                    [&](float x) {
                      v = x;
                      ++writes;
                    })
                .SetTarget(life)
                .OnComplete([&] { ++completions; })
                .OnKill([&] { ++kills; });
  Tick(0.5f);
  ASSERT_EQ(writes, 1);
  life->alive = false;
  Tick(0.5f);
  Tick(1.f);
  EXPECT_EQ(writes, 1) << "a dead target must not be written to";
  EXPECT_EQ(completions, 0);
  // Losing the target skips OnKill too, unlike completion or an explicit kill.
  EXPECT_EQ(kills, 0);
  EXPECT_FALSE(t.IsActive());

  // The same holds when the object is released rather than marked dead.
  LifeToken other = std::make_shared<ObjectLife>();
  Tween u = DOValue(0, 1, 1.f, [](float) {}).SetTarget(other).OnComplete([&] { ++completions; });
  u.Pause();  // a paused tween is dropped as well, or it would be kept for ever
  // This drops the test's last reference. The tween can notice that only if it does not keep the
  // object alive itself.
  other.reset();
  Tick(2.f);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(u.IsActive());
}

TEST_F(TweenTest, StepWhoseTargetDiesDropsOutButTheSequenceGoesOn) {
  LifeToken life = std::make_shared<ObjectLife>();
  float a = 0, b = 0;
  int stepDone = 0, seqDone = 0;
  Sequence::Create()
      .Append(Linear(&a, 1, 0.2f).SetTarget(life).OnComplete([&] { ++stepDone; }))
      .Append(Linear(&b, 1, 0.2f))
      .OnComplete([&] { ++seqDone; });
  // Stops halfway through the first step, so a holds 0.5 when its target goes away. The next tick
  // then has to carry the sequence through the second step to its own completion.
  Tick(0.1f);
  life.reset();
  Tick(1.f);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_EQ(stepDone, 0);
  EXPECT_FLOAT_EQ(b, 1.f);
  EXPECT_EQ(seqDone, 1);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
  float x = 0;
  To<float>([&x] { return x; }, [&x](const float& v) { x = v; }, 10.f, 1.f)
      .SetDelay(0.5f)
      .SetEase(Ease::Linear);
  Tick(0.25f);
  EXPECT_FLOAT_EQ(x, 0.f) << "nothing is written during the delay";
  x = 5;  // something else moves the value before the tween starts
  // One second has now passed, 0.5 s of it after the delay. Halfway from 5 to 10 is 7.5; a start
  // read at creation would have given 5.
  Tick(0.75f);
  EXPECT_NEAR(x, 7.5f, 1e-5f);
}

TEST_F(TweenTest, JoinInsertAndCallbacksLandAtTheirTimes) {
  std::vector<std::string> log;
  float a = 0, joined = 0, inserted = 0;
  // The resulting timeline: a runs from 0 to 1 s with the joined tween beside it until 0.5, "after
  // a" falls at 1 and "after interval" at 1.5. Insert and InsertCallback take times counted from
  // the start of the sequence, so calls chained last can still land early: the inserted tween runs
  // from 0.25 to 0.75 and is half done at 0.5.
  Sequence::Create()
      .Append(Linear(&a, 1, 1.f))
      .Join(Linear(&joined, 1, 0.5f).OnComplete([&] { log.push_back("joined done"); }))
      .AppendCallback([&] { log.push_back("after a"); })
      .AppendInterval(0.5f)
      .AppendCallback([&] { log.push_back("after interval"); })
      .Insert(0.25f, Linear(&inserted, 1, 0.5f))
      .InsertCallback(0.1f, [&] { log.push_back("at 0.1"); })
      .OnComplete([&] { log.push_back("done"); });
  Tick(0.2f);
  EXPECT_EQ(log, (std::vector<std::string>{"at 0.1"}));
  Tick(0.3f);
  EXPECT_NEAR(a, 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(joined, 1.f);
  EXPECT_NEAR(inserted, 0.5f, 1e-5f);
  // Several events fall within this one tick and must still run in timeline order, with the
  // sequence's own completion last.
  Tick(2.f);
  EXPECT_EQ(log, (std::vector<std::string>{"at 0.1", "joined done", "after a", "after interval", "done"}));
}

TEST_F(TweenTest, RestartingSequenceReplaysCallbacksEveryLoopEvenInOneTick) {
  int calls = 0, stepDone = 0, done = 0;
  float v = 0;
  Sequence::Create()
      .Append(Linear(&v, 1, 0.1f).OnComplete([&] { ++stepDone; }))
      .AppendCallback([&] { ++calls; })
      .SetLoops(4)
      .OnComplete([&] { ++done; });
  // One pass lasts 0.1 s, so this is a full pass and half of the second.
  Tick(0.15f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(stepDone, 1);
  EXPECT_NEAR(v, 0.5f, 1e-5f) << "the second loop plays from the start again";
  // The remaining passes all end inside this tick, and each must replay its callback instead of
  // being skipped over.
  Tick(10.f);
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(stepDone, 4) << "a step completes once per pass";
  EXPECT_EQ(done, 1) << "the sequence itself completes once";
  EXPECT_FLOAT_EQ(v, 1.f);
}

TEST_F(TweenTest, YoyoSequencePlaysItsStepsBackwardsToTheStart) {
  float x = 0;
  auto get = [&x] { return x; };
  auto set = [&x](const float& v) { x = v; };
  int firstDone = 0, secondDone = 0;
  Sequence::Create()
      .Append(To<float>(get, set, 1.f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++firstDone; }))
      .Append(To<float>(get, set, 3.f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++secondDone; }))
      .SetLoops(2, LoopType::Yoyo);
  Tick(1.25f);  // a quarter back through the second step
  // The sequence is 1 s long, so 1.25 s mirrors to 0.75 s, halfway through the step from 1 to 3.
  // The step must keep the start value it read on the way forward, as x itself has moved since.
  EXPECT_NEAR(x, 2.f, 1e-5f);
  Tick(0.5f);  // a quarter before the end, back in the first step
  // 1.75 s mirrors to 0.25 s, halfway through the step from 0 to 1.
  EXPECT_NEAR(x, 0.5f, 1e-5f);
  Tick(1.f);
  EXPECT_FLOAT_EQ(x, 0.f);
  EXPECT_EQ(firstDone, 1) << "playing a step backwards does not complete it";
  EXPECT_EQ(secondDone, 1);
}

TEST_F(TweenTest, SequenceRefusesStepsThatAreNotFresh) {
  float a = 0, b = 0;
  Tween running = Linear(&a, 1, 1.f);
  Tick(0.1f);
  Sequence seq = Sequence::Create().Append(running).Append(Linear(&b, 1, 0.5f));
  EXPECT_FLOAT_EQ(seq.Duration(), 0.5f) << "a started tween keeps its own clock";
  Sequence other = Sequence::Create();
  other.Append(seq);
  // Accepting the same sequence twice would make the duration 1 s.
  other.Append(seq);
  EXPECT_FLOAT_EQ(other.Duration(), 0.5f) << "a tween belongs to one sequence only";
  Tick(0.2f);
  // The refused tween is still driven by the manager: 0.1 s before the attempt plus 0.2 s after
  // it.
  EXPECT_NEAR(a, 0.3f, 1e-5f);
}

TEST_F(TweenTest, KillByIdReachesTweensInsideSequences) {
  // The addresses of these two serve as ids. Both hold 0, so a match by content would confuse
  // them.
  int owner = 0, bystander = 0;
  float a = 0, b = 0, c = 0, d = 0;
  Linear(&a, 1, 1.f).SetId(&owner);
  Linear(&b, 1, 1.f).SetId(&bystander);
  Sequence::Create().Append(Linear(&c, 1, 1.f).SetId(&owner)).Join(Linear(&d, 1, 1.f));
  EXPECT_EQ(TweenManager::Default().KillById(&owner), 2);
  // A null id must match nothing, or tweens that were never given an id, such as d, would be
  // killed.
  EXPECT_EQ(TweenManager::Default().KillById(nullptr), 0);
  Tick(0.5f);
  EXPECT_FLOAT_EQ(a, 0.f);
  EXPECT_FLOAT_EQ(c, 0.f);
  EXPECT_NEAR(b, 0.5f, 1e-5f);
  EXPECT_NEAR(d, 0.5f, 1e-5f);
  // These are b and the sequence; d is driven by the sequence and does not count by itself.
  EXPECT_EQ(TweenManager::Default().ActiveCount(), 2u);
}

TEST_F(TweenTest, PausedTweensWaitAndUnscaledTweensIgnoreTheTimeScale) {
  float paused = 0, unscaled = 0, scaled = 0;
  Tween p = Linear(&paused, 1, 1.f);
  p.Pause();
  Linear(&unscaled, 1, 1.f).SetUpdate(true);
  Linear(&scaled, 1, 1.f);
  // Scaled time stands still while 0.5 s of unscaled time passes, so just the SetUpdate(true)
  // tween moves. After the next tick it is at 0.5 + 0.25 = 0.75, while the resumed tween is at
  // 0.25, having skipped the time it was paused.
  TweenManager::Default().Tick(0.f, 0.5f);
  EXPECT_FALSE(p.IsPlaying());
  p.Play();
  TweenManager::Default().Tick(0.25f, 0.25f);
  EXPECT_NEAR(paused, 0.25f, 1e-5f);
  EXPECT_NEAR(unscaled, 0.75f, 1e-5f);
  EXPECT_NEAR(scaled, 0.25f, 1e-5f);
}

TEST_F(TweenTest, TweensMadeDuringATickStartOnTheNext) {
  float late = -1, instant = -1;
  // The inner tween is created from a callback while the manager is still ticking. Starting both
  // values at -1 shows who wrote: instant becomes 0, and late must not receive even its start
  // value until the next tick.
  Linear(&instant, 0, 0.f).OnComplete([&] { Linear(&late, 1, 1.f); });
  Tick(0.5f);
  EXPECT_FLOAT_EQ(instant, 0.f);
  EXPECT_FLOAT_EQ(late, -1.f) << "only the zero-length tween ran";
  Tick(0.5f);
  EXPECT_NEAR(late, 0.5f, 1e-5f);
}

TEST_F(TweenTest, QuaternionsSlerpAndColoursBlend) {
  // The constructor takes w first, so this is the identity rotation.
  Quaternion q(1, 0, 0, 0);
  Color c(0, 0, 0, 0);
  To<Quaternion>([&] { return q; }, [&](const Quaternion& v) { q = v; },
                 glm::angleAxis(glm::radians(90.f), Vector3(0, 1, 0)), 1.f)
      .SetEase(Ease::Linear);
  To<Color>([&] { return c; }, [&](const Color& v) { c = v; }, Color(1, 0.5f, 0, 1), 1.f)
      .SetEase(Ease::Linear);
  Tick(0.5f);
  EXPECT_NEAR(glm::degrees(glm::angle(q)), 45.f, 1e-3f);
  // Blending the components without normalising would give a length of about 0.924 at the halfway
  // point, so this tells a slerp from a plain blend.
  EXPECT_NEAR(glm::length(q), 1.f, 1e-5f);
  EXPECT_NEAR(c.g, 0.25f, 1e-5f);
  EXPECT_NEAR(c.a, 0.5f, 1e-5f);
}

// Picks the pure In curves by name: "InQuad" passes, "InOutQuad" has an O at index 2, and
// "OutQuad" fails on its first letter.
bool IsIn(Ease e) {
  return EaseName(e)[0] == 'I' && EaseName(e)[2] != 'O';
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (int i = 0; i < kEaseCount; ++i) {
    const Ease e = static_cast<Ease>(i);
    EXPECT_NEAR(Evaluate(e, 0.f), 0.f, 1e-6f) << EaseName(e);
    EXPECT_NEAR(Evaluate(e, 1.f), 1.f, 1e-6f) << EaseName(e);
    EXPECT_NEAR(Evaluate(e, -3.f), 0.f, 1e-6f) << EaseName(e) << " clamps progress";
    EXPECT_NEAR(Evaluate(e, 3.f), 1.f, 1e-6f) << EaseName(e) << " clamps progress";
  }
}

TEST(Ease, OutAndInOutCurvesMirrorTheirInCurve) {
  // The table lists each family as In, Out, InOut. Out is In turned about the centre, and InOut is
  // symmetric about it; except for Back and Elastic, whose InOut has its own overshoot and period,
  // InOut is also In squeezed into the first half. One wrong constant breaks one of these.
  for (int i = 1; i + 2 < kEaseCount; i += 3) {
    const Ease in = static_cast<Ease>(i), out = static_cast<Ease>(i + 1), inOut = static_cast<Ease>(i + 2);
    // The comparisons below depend on the enum's order in threes. Stopping here keeps a curve
    // added out of place from being checked against the wrong family.
    ASSERT_TRUE(IsIn(in)) << EaseName(in);
    const bool ownInOut = in == Ease::InBack || in == Ease::InElastic;
    for (float t : {0.1f, 0.25f, 0.4f, 0.5f, 0.6f, 0.9f}) {
      EXPECT_NEAR(Evaluate(out, t), 1 - Evaluate(in, 1 - t), 2e-5f) << EaseName(out) << " at " << t;
      EXPECT_NEAR(Evaluate(inOut, t), 1 - Evaluate(inOut, 1 - t), 2e-5f) << EaseName(inOut) << " at " << t;
      if (ownInOut) continue;
      // The first half is In at double speed and half height, the second half its mirror image.
      // For a quadratic, t = 0.25 gives 0.5 * 0.5 / 2 = 0.125 and t = 0.6 gives 1 - 0.8 * 0.8 / 2
      // = 0.68.
      const float expected = t < 0.5f ? Evaluate(in, 2 * t) / 2 : 1 - Evaluate(in, 2 - 2 * t) / 2;
      EXPECT_NEAR(Evaluate(inOut, t), expected, 2e-5f) << EaseName(inOut) << " at " << t;
    }
  }
}

TEST(Ease, KnownValues) {
  struct Case {
    Ease ease;
    float t;
    float value;
  };
  // Fixed points catch errors that symmetry cannot, such as a wrong exponent shared by a whole
  // family. InExpo at 0.5 is 2 to the power -5, or 1/32; InCirc at 0.6 is 1 - sqrt(1 - 0.36) =
  // 0.2; OutBounce first touches 1 at 1 / 2.75.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::InSine, 1.f / 3, 1 - std::sqrt(3.f) / 2},
      {Ease::InExpo, 0.5f, 1.f / 32},
      {Ease::InCirc, 0.6f, 0.2f},
      {Ease::OutBounce, 1 / 2.75f, 1.f},
      {Ease::InBack, 0.5f, -0.0876975f},
  };
  for (const Case& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.value, 1e-5f) << EaseName(c.ease);
  // Back overshoots below zero early and Elastic swings above one late; both are part of the look.
  EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.f);
  EXPECT_GT(Evaluate(Ease::OutElastic, 0.1f), 1.f);
}

}  // namespace
}  // namespace af
