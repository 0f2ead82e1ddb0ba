/*
 * Runs the DO shortcuts on a real object's transform, or on a colour held in a local, and reads
 * the result back after steps of known length. The tweens live in the process-wide TweenManager,
 * so the fixture resets the process state around each case, and cases that replay an effect on the
 * same object also reset the manager between rounds.
 */
#include <vector>

#include <gtest/gtest.h>

#include "app/ProcessState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/TweenManager.h"
#include "platform/core/TweenShortcuts.h"
#include "platform/core/World.h"

namespace af {
namespace {

class TweenShortcutsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProcessState::Reset();
    ant = World::Get().CreateGameObject("Ant");
  }
  void TearDown() override { ProcessState::Reset(); }
  static void Tick(float dt) { TweenManager::Default().Tick(dt, dt); }
  Transform& T() { return ant->GetTransform(); }

  GameObject* ant = nullptr;
};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(TweenShortcutsTest, JumpRisesJumpPowerAboveTheLineAtTheTopOfEachHop) {
  struct Case {
    int jumps;
    Vector3 end;
    float at;
    Vector3 expected;
  };
  // The expected point is the straight line plus a parabola for each hop. One jump of power 2 at
  // 0.25 gives a height of 4 * 2 * 0.25 * 0.75 = 1.5, where a triangle would give 1. Towards the
  // end at height 3, halfway is 1.5 + 2 = 3.5.
  const Case cases[] = {
      {1, {4, 0, 0}, 0.5f, {2, 2, 0}},      // the top of a single hop
      {1, {4, 0, 0}, 0.25f, {1, 1.5f, 0}},  // a parabola, not a triangle
      {1, {0, 3, 0}, 0.5f, {0, 3.5f, 0}},   // measured from the straight line to a higher end
      {2, {4, 0, 0}, 0.25f, {1, 2, 0}},     // the top of the first of two hops
      {2, {4, 0, 0}, 0.5f, {2, 0, 0}},      // touching down between them
  };
  for (const Case& c : cases) {
    T().SetPosition(Vector3(0.f));
    DOJump(T(), c.end, 2.f, c.jumps, 1.f).SetEase(Ease::Linear);
    Tick(c.at);
    ExpectNear(T().Position(), c.expected);
    // Together with the first step this runs past the one-second duration, so the position must
    // stop at the end point.
    Tick(1.f);
    ExpectNear(T().Position(), c.end);
    TweenManager::Default().Reset();
  }
}

TEST_F(TweenShortcutsTest, TweensDieSilentlyWhenTheirObjectIsDestroyed) {
  int completions = 0;
  DOMove(T(), Vector3(10, 0, 0), 1.f).OnComplete([&] { ++completions; });
  DOScale(T(), 3.f, 1.f).OnComplete([&] { ++completions; });
  Tick(0.5f);
  // Destroy comes halfway through both tweens, and the next tick would carry them past their end.
  // That tick covers an object which is destroyed but not yet flushed.
  World::Get().Destroy(ant);
  Tick(1.f);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(TweenManager::Default().ActiveCount(), 0u);
  World::Get().FlushDestroyed();
  Tick(1.f);  // the object's memory is gone now; nothing may touch it
}

TEST_F(TweenShortcutsTest, KillTweensOfEndsOnlyThatObjectsTweens) {
  GameObject* other = World::Get().CreateGameObject("Other");
  DOMove(T(), Vector3(1, 0, 0), 1.f);
  DORotate(T(), Vector3(0, 90, 0), 1.f);
  Tween kept = DOMove(other->GetTransform(), Vector3(1, 0, 0), 1.f);
  // The move and the rotation on this object make two; the tween on the other object is not
  // counted.
  EXPECT_EQ(KillTweensOf(*ant), 2);
  Tick(0.5f);
  ExpectNear(T().Position(), Vector3(0.f));
  EXPECT_TRUE(kept.IsActive());
}

TEST_F(TweenShortcutsTest, RotateReachesTheTargetEulerAnglesOfTheTransform) {
  const Vector3 target(30, 45, 10);
  DORotate(T(), target, 1.f).SetEase(Ease::InOutSine);
  Tick(2.f);
  ExpectNear(T().EulerAngles(), target, 1e-2f);

  // Past 360 degrees only the Euler mode turns; the shortest way from 0 to 360 is no turn at all.
  T().SetEulerAngles(Vector3(0.f));
  DOLocalRotate(T(), Vector3(0, 360, 0), 1.f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Tick(0.5f);
  EXPECT_NEAR(T().LocalEulerAngles().y, 180.f, 1e-2f);
}

// Both tweens write to the same transform in each tick. If one wrote a whole vector built from its
// own start, it would wipe out the other's axis.
TEST_F(TweenShortcutsTest, SingleAxisMovesLeaveTheOtherAxesToOtherTweens) {
  DOMoveX(T(), 4.f, 1.f).SetEase(Ease::Linear);
  DOMoveY(T(), 2.f, 1.f).SetEase(Ease::Linear);
  Tick(0.5f);
  ExpectNear(T().Position(), Vector3(2, 1, 0));
  Tick(0.5f);
  ExpectNear(T().Position(), Vector3(4, 2, 0));
}

TEST_F(TweenShortcutsTest, PunchAndShakeSettleBackWhereTheyStarted) {
  T().SetLocalScale(Vector3(2.f));
  T().SetLocalPosition(Vector3(1, 2, 3));
  DOPunchScale(T(), Vector3(0.5f), 0.5f);
  DOShakePosition(T(), 0.5f, 0.3f);
  Tick(0.02f);
  EXPECT_GT(T().LocalScale().x, 2.f) << "a punch first pushes toward the punch";
  bool moved = false;
  // With the first step these add up to 0.68 s, longer than either effect, so the checks below see
  // settled values. The shake is sampled at each step because a single sample could fall on the
  // starting point.
  for (int i = 0; i < 20; ++i) {
    Tick(0.033f);
    moved |= glm::length(T().LocalPosition() - Vector3(1, 2, 3)) > 1e-3f;
  }
  EXPECT_TRUE(moved);
  ExpectNear(T().LocalScale(), Vector3(2.f));
  ExpectNear(T().LocalPosition(), Vector3(1, 2, 3));
}

TEST_F(TweenShortcutsTest, ShakeRepeatsForTheSameSeed) {
  auto path = [&] {
    // Seeding comes before the shake is created, so both runs draw the same random numbers. Same
    // start and same steps then allow an exact comparison of the floats.
    Random::InitState(17);
    T().SetLocalPosition(Vector3(0.f));
    DOShakePosition(T(), 0.5f, 1.f);
    std::vector<Vector3> out;
    for (int i = 0; i < 10; ++i) {
      Tick(0.04f);
      out.push_back(T().LocalPosition());
    }
    // Keeps the first run's shake from writing into the second run.
    TweenManager::Default().Reset();
    return out;
  };
  EXPECT_EQ(path(), path());
}

TEST_F(TweenShortcutsTest, FadeChangesAlphaOnly) {
  Color c(0.2f, 0.4f, 0.6f, 1.f);
  auto get = [&] { return c; };
  auto set = [&](Color v) { c = v; };
  // After 0.75 s a linear fade from 1 to 0 leaves 0.25. Red changes on the way, so a fade that
  // wrote back the whole starting colour would restore 0.2.
  DOFade(get, set, 0.f, 1.f).SetEase(Ease::Linear);
  Tick(0.5f);
  c.r = 0.9f;  // someone else recolours meanwhile
  Tick(0.25f);
  EXPECT_FLOAT_EQ(c.r, 0.9f);
  EXPECT_NEAR(c.a, 0.25f, 1e-5f);
  // The fade still has 0.25 s to go, so both tweens end in the next tick. An alpha of 1 needs the
  // colour tween to write after the fade.
  DOColor(get, set, Color(1, 1, 1, 1), 1.f);
  Tick(2.f);
  EXPECT_EQ(c, Color(1, 1, 1, 1));
}

}  // namespace
}  // namespace af
