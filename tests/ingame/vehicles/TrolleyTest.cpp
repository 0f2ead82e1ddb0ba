/*
 * Takes a trolley through its states: locked, released, loaded by the leader, riding its route and
 * back at the start, empty. The stage tests call Start, then BuildTrolley, then put blocks on the
 * leader and move it into or out of the loading area while frames run. Starting parameters and the
 * QA unlock switch are set before the trolley is built, because it takes them in at that point.
 * The ride tests call FixedStep themselves instead, so that the movement of one step can be
 * measured.
 */
#include "ingame/vehicles/Trolley.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "ingame/shared/HitGimmick.h"
#include "ingame/vehicles/VehiclesTestSupport.h"
#include "platform/core/MessageBroker.h"
#include "services/PlayerService.h"

namespace af::vehicles_test {
namespace {

// A full lap folds to 0, and a negative time counts back from the end: -1 in 15 gives 14. A
// duration of zero gives 0 instead of a division by zero.
TEST(TrolleyWrap, FoldsRouteTimeIntoOneLap) {
  struct Case {
    float x, duration, folded;
  };
  const Case cases[] = {{0.f, 15.f, 0.f},  {7.5f, 15.f, 7.5f}, {15.f, 15.f, 0.f},
                        {16.f, 15.f, 1.f}, {-1.f, 15.f, 14.f}, {3.f, 0.f, 0.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " in " << c.duration);
    EXPECT_NEAR(Trolley::Wrap(c.x, c.duration), c.folded, 1e-5f);
  }
}

class TrolleyTest : public VehiclesTest {
 protected:
  void SetUp() override {
    VehiclesTest::SetUp();
    // Lets the leader carry 40 blocks, more than the trolley's 20, so a test can fill the trolley
    // and still have blocks left over.
    params["tutorial_player_capacity_count"] = 40.f;
  }
  BaseStack& Cargo(Trolley& t) { return *t.Stack(); }
  BoxCollider& LoadingArea(Trolley& t) { return *t._stackCollider.Get(); }
  // Where the leader stands to load the trolley: in its loading area at the start of the route.
  Vector3 AtLoadingArea(Trolley& t) {
    Vector3 p = LoadingArea(t).GetTransform().Position();
    return {p.x + 0.5f, 0.f, p.z + 0.5f};
  }
  int32_t Coins() { return Service::Player().Coin(); }
  // Later hits replace earlier ones and other gimmick types are passed over; the result is empty
  // if no trolley was hit.
  std::optional<HitGimmick> LastTrolleyHit() {
    std::optional<HitGimmick> out;
    for (const HitGimmick& h : hits_)
      if (h.GimmickType == GlobalAntEnum::GimmickType::Trolley) out.emplace(h);
    return out;
  }
  // Only hits published after this call are kept, so call it before moving the leader into the
  // area.
  void RecordHits() {
    hitSubscription_ =
        MessageBroker::Default().Receive<HitGimmick>([this](const HitGimmick& h) { hits_.push_back(h); });
  }
  std::vector<HitGimmick> hits_;
  Disposable hitSubscription_;
};

TEST_F(TrolleyTest, ANewTrolleyIsLockedOffersItselfAndNeverRides) {
  Start();
  Trolley* trolley = BuildTrolley();
  ASSERT_NE(trolley, nullptr);
  EXPECT_FALSE(trolley->IsTrade);
  EXPECT_FALSE(trolley->_normal->ActiveSelf());
  EXPECT_TRUE(trolley->_locked->ActiveSelf());
  // Capacity 20 and speed 4 come from the fixture's default parameters, with no upgrade applied.
  EXPECT_EQ(Cargo(*trolley).MaxStackCount, 20);
  EXPECT_FLOAT_EQ(trolley->_speed, 4.f);

  Fill(Load(), 5);
  RecordHits();
  PutLeader(AtLoadingArea(*trolley));
  Frames(3);
  std::optional<HitGimmick> hit = LastTrolleyHit();
  ASSERT_TRUE(hit.has_value()) << "a locked trolley's area asks the panels to offer it";
  EXPECT_EQ(hit->HitType, GlobalAntEnum::HitType::Enter);
  ASSERT_NE(hit->HitObject.Get(), nullptr);
  // The message carries the area that was hit, and OfArea must lead from it back to the trolley
  // that owns it.
  EXPECT_EQ(Trolley::OfArea(*hit->HitObject.Get()), trolley);
  EXPECT_EQ(Load().StackCount(), 5);
  EXPECT_EQ(Cargo(*trolley).StackCount(), 0);

  // Asking for a ride directly must not get around the lock either.
  trolley->StartMove();
  EXPECT_FALSE(trolley->_isStart);
}

TEST_F(TrolleyTest, FillsRidesBreaksAFragmentOnTheWayAndComesBackEmpty) {
  Start();
  Trolley* trolley = BuildTrolley();
  ASSERT_NE(trolley, nullptr);
  SplineRoute* route = trolley->_spline.Get();
  ASSERT_NE(route, nullptr);
  const Vector3 start = route->GetPoint(0.f);
  // One fragment halfway along the route.
  Food* food = MakeFood(1, route->GetPoint(0.5f), 3);
  ASSERT_NE(food->FoodFragment(), nullptr);
  // Taken before the ride, so the same piece can be watched as it turns inactive.
  GameObject* fragment = &food->FoodFragment()->GetTransform().GetChild(0)->GetGameObject();

  // At a rate of 1 per block, the coins earned below equal the number of blocks that went in.
  std::vector<Block*> load = Fill(Load(), 30, 1.f);
  int blockMessages = 0;
  Disposable counting = MessageBroker::Default().Receive("Block", [&] { ++blockMessages; });
  const int32_t coins = Coins();
  PutLeader(AtLoadingArea(*trolley));
  Frames(2);
  ASSERT_EQ(Load().StackCount(), 30) << "locked: nothing goes in";

  // The trolley popup releases it while the leader stands there: the load goes in at once.
  trolley->UnLockedTrolley();
  EXPECT_TRUE(trolley->IsTrade);
  EXPECT_TRUE(trolley->_normal->ActiveSelf());
  EXPECT_FALSE(trolley->_locked->ActiveSelf());
  Frames(10);
  EXPECT_EQ(Cargo(*trolley).StackCount(), 20);
  EXPECT_EQ(Load().StackCount(), 10) << "the leader keeps what did not fit";
  EXPECT_EQ(Coins(), coins + 20) << "paid for the blocks that went in";
  EXPECT_TRUE(trolley->_isStart) << "full: it rides";
  EXPECT_FALSE(LoadingArea(*trolley).Enabled()) << "no loading while riding";
  PutLeader({0, 0, 0});  // the leader walks off with what is left

  const int toFragment = RunUntil([&] { return !fragment->ActiveSelf(); }, 600);
  EXPECT_FALSE(fragment->ActiveSelf()) << "the trolley breaks what it touches";
  EXPECT_TRUE(trolley->_isStart) << "broken on the way, not at the end";
  // At 30 frames a second this is more than a second of riding, which rules out a fragment broken
  // right at the start.
  EXPECT_GT(toFragment, 30);
  Frames(10);
  EXPECT_EQ(blockMessages, 3) << "the broken fragment throws its blocks";

  RunUntil([&] { return !trolley->_isStart; }, 600);
  // RunUntil also returns when its limit is reached, so the end of the ride has to be checked
  // separately.
  ASSERT_FALSE(trolley->_isStart) << "the ride ends";
  EXPECT_EQ(Cargo(*trolley).StackCount(), 0);
  EXPECT_TRUE(Cargo(*trolley).StackList.empty());
  int carriedStillActive = 0;
  // The blocks the leader kept are rightly still active, so only those still parented to the cargo
  // stack count.
  for (Block* b : load)
    if (b->GetTransform().Parent() == &Cargo(*trolley).GetTransform() && b->GetGameObject().ActiveSelf())
      ++carriedStillActive;
  EXPECT_EQ(carriedStillActive, 0) << "the carried blocks go back to the pool";
  const Vector3 back = trolley->GetTransform().Position();
  EXPECT_NEAR(glm::length(back - start), 0.f, 1e-3f) << "back at the start of the route";
  EXPECT_TRUE(LoadingArea(*trolley).Enabled());

  // Back at the loading area, the leader unloads the rest.
  PutLeader(AtLoadingArea(*trolley));
  Frames(6);
  // Ten of 20 places are taken and the leader is still standing there, so neither a full load nor
  // a departure sets off a second ride.
  EXPECT_EQ(Cargo(*trolley).StackCount(), 10);
  EXPECT_EQ(Load().StackCount(), 0);
  EXPECT_EQ(Coins(), coins + 30);
  EXPECT_FALSE(trolley->_isStart);
}

TEST_F(TrolleyTest, WalkingAwayStartsARideWithAPartLoad) {
  // Set before the trolley is built, as the switch acts at that moment. It is static, and the
  // fixture turns it off again before and after each test.
  Trolley::QaUnlockAllTrolleys = true;
  Start();
  Trolley* trolley = BuildTrolley();
  ASSERT_NE(trolley, nullptr);
  EXPECT_TRUE(trolley->IsTrade) << "the QA switch unlocks every trolley as it is built";
  Fill(Load(), 5);
  PutLeader(AtLoadingArea(*trolley));
  Frames(4);
  ASSERT_EQ(Cargo(*trolley).StackCount(), 5);
  // With 5 of 20 on board and the leader still in the area, the trolley waits for more; leaving is
  // what sends it off.
  EXPECT_FALSE(trolley->_isStart);
  PutLeader({0, 0, 0});
  Frames(2);
  EXPECT_TRUE(trolley->_isStart);
}

TEST_F(TrolleyTest, ATrolleyThatHoldsNothingNeverTakesABlockOrRides) {
  // Capacity is read when the trolley is built, so the zero has to be in place by then.
  params["default_player_upgrade_trolley_capacity"] = 0.f;
  Trolley::QaUnlockAllTrolleys = true;
  Start();
  Trolley* trolley = BuildTrolley();
  ASSERT_NE(trolley, nullptr);
  Fill(Load(), 5);
  PutLeader(AtLoadingArea(*trolley));
  Frames(4);
  EXPECT_EQ(Cargo(*trolley).StackCount(), 0);
  EXPECT_EQ(Load().StackCount(), 5);
  // Tries both ways to a ride, the direct call and the leader walking away. With no capacity, an
  // empty trolley must not pass for a full one.
  trolley->StartMove();
  PutLeader({0, 0, 0});
  Frames(2);
  EXPECT_FALSE(trolley->_isStart);
  EXPECT_FLOAT_EQ(trolley->FillRatio(), 0.f);
}

TEST_F(TrolleyTest, FillRatioStaysWithinZeroAndOne) {
  Trolley::QaUnlockAllTrolleys = true;
  Start();
  Trolley* trolley = BuildTrolley();
  ASSERT_NE(trolley, nullptr);
  EXPECT_FLOAT_EQ(trolley->FillRatio(), 0.f);
  // Loads the cargo directly, without the leader: 5 of 20 is 0.25. Shrinking the capacity to 2
  // would give 2.5, which is held at 1, and a capacity of 0 gives 0 instead of a division by zero.
  Fill(Cargo(*trolley), 5);
  EXPECT_FLOAT_EQ(trolley->FillRatio(), 0.25f);
  Cargo(*trolley).SetMaxStack(2);
  EXPECT_FLOAT_EQ(trolley->FillRatio(), 1.f);
  Cargo(*trolley).SetMaxStack(0);
  EXPECT_FLOAT_EQ(trolley->FillRatio(), 0.f);
}

TEST_F(TrolleyTest, ReReadsSpeedAndCapacityAfterAnUpgrade) {
  UpgradeTrolleySpeedEntity speed{};
  speed.Id = 1;
  // Speed is a factor on the base value, 4 × 1.5 = 6, while the capacity entry replaces the base
  // 20 with 30.
  speed.Speed = 1.5f;
  Model().UpgradeTrolleySpeedList = {speed};
  UpgradeTrolleyCapacityEntity capacity{};
  capacity.Id = 1;
  capacity.CapacityCount = 30;
  Model().UpgradeTrolleyCapacityList = {capacity};
  Start();
  Trolley* trolley = BuildTrolley();
  ASSERT_NE(trolley, nullptr);
  Service::Player().SetPlayerUpgradeTrolleySpeedId(1);
  Service::Player().SetPlayerUpgradeTrolleyCapacityId(1);
  EXPECT_EQ(Cargo(*trolley).MaxStackCount, 20) << "values are read at Init and on SetParam only";
  // The hook is given the root of the built object, not the trolley component's own object.
  factory_->SetTrolleyParamHook(trolley->GetTransform().Root().GetGameObject());
  EXPECT_EQ(Cargo(*trolley).MaxStackCount, 30);
  EXPECT_FLOAT_EQ(trolley->_speed, 6.f);
}

class TrolleyRideTest : public TrolleyTest {
 protected:
  // An unlocked trolley set to ride, stepped by hand so each step can be measured.
  Trolley* Riding(std::vector<Vector3> points) {
    Trolley::QaUnlockAllTrolleys = true;
    Start();
    Trolley* trolley = BuildTrolley();
    if (!trolley) return nullptr;
    // The points are replaced before StartMove, so the ride runs on the test's route from its
    // first step. Callers must check for null, which is returned if the trolley could not be
    // built.
    trolley->_spline->Points = std::move(points);
    Fill(Cargo(*trolley), 1);
    trolley->StartMove();
    return trolley;
  }
};

TEST_F(TrolleyRideTest, CoversItsSpeedInWorldUnitsWhateverTheStretchOfTheRoute) {
  // Segments of 1 and 23 units: equal steps of u would differ more than twentyfold in distance.
  Trolley* trolley = Riding({{-10, 0, -4}, {-10, 0, -3}, {-10, 0, 20}});
  ASSERT_NE(trolley, nullptr);
  const float step = 0.02f;
  // At speed 4 this is 0.08 units a step, so the 24 units of the route take about 300 steps.
  const float expected = trolley->_speed * step;
  // The first step is left unmeasured: it puts the trolley on the new route, and distances are
  // taken from there.
  trolley->FixedStep(step);
  Vector3 previous = trolley->GetTransform().Position();
  int steps = 1;
  float worst = 0.f;
  while (trolley->_isStart && steps < 10000) {
    trolley->FixedStep(step);
    ++steps;
    // The step that ends the ride also puts the trolley back at the start. That jump would swamp
    // the largest error, so it is not measured.
    if (!trolley->_isStart) break;
    const Vector3 now = trolley->GetTransform().Position();
    worst = std::max(worst, std::abs(glm::length(now - previous) - expected) / expected);
    previous = now;
  }
  EXPECT_FALSE(trolley->_isStart);
  EXPECT_LT(worst, 0.02f) << "each step covers speed × step, within 2 %";
  const float rideLength = trolley->_spline->Length();
  // Two steps of slack, 0.16 units, cover the unmeasured first step and a last step that runs past
  // the end.
  EXPECT_NEAR(static_cast<float>(steps) * expected, rideLength, 2.f * expected);
}

TEST_F(TrolleyRideTest, FacesAlongTheRouteAndRollsByItsTwist) {
  Trolley* trolley = Riding({{-10, 0, -4}, {-4, 0, -4}});
  ASSERT_NE(trolley, nullptr);
  trolley->_rotation = true;
  // The same twist at both ends keeps the roll at 90 wherever the trolley is on the route.
  trolley->_spline->Twists = {90.f, 90.f};
  trolley->FixedStep(0.02f);
  trolley->FixedStep(0.02f);
  const Transform& t = trolley->GetTransform();
  EXPECT_NEAR(glm::dot(t.Forward(), Vector3(1, 0, 0)), 1.f, 1e-4f);
  // A quarter roll lays the up axis flat, whichever way it turns.
  EXPECT_NEAR(std::abs(t.Up().y), 0.f, 1e-4f) << "rolled a quarter turn about its direction";
}

TEST_F(TrolleyRideTest, ADegenerateRouteOrBaseLengthNeverDividesByZero) {
  // Both points coincide, so length and velocity are zero, and the base length is set to zero as
  // well. Each is a possible divisor when the ride advances.
  Trolley* trolley = Riding({{-10, 0, -4}, {-10, 0, -4}});
  ASSERT_NE(trolley, nullptr);
  trolley->_curveBaseLength = 0.f;
  int steps = 0;
  while (trolley->_isStart && steps < 100000) {
    trolley->FixedStep(0.02f);
    ++steps;
    const Vector3 p = trolley->GetTransform().Position();
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.z));
    // Checked after every step, because a NaN in the route time would carry over into each later
    // step and could keep the ride from ending.
    ASSERT_TRUE(std::isfinite(trolley->_m_t));
  }
  EXPECT_FALSE(trolley->_isStart) << "the ride still ends";
}

}  // namespace
}  // namespace af::vehicles_test
