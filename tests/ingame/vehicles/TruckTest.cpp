#include "ingame/vehicles/Truck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ingame/vehicles/VehiclesTestSupport.h"
#include "platform/core/MessageBroker.h"

namespace af::vehicles_test {
namespace {

TEST(TruckDelay, CountsWholeSecondsOnly) {
  struct Case {
    float seconds;
    int32_t ms;
  };
  const Case cases[] = {{0.f, 0},
                        {0.5f, 0},
                        {1.f, 1000},
                        {1.5f, 1000},
                        {2.99f, 2000},
                        {-1.f, 0},
                        {std::numeric_limits<float>::quiet_NaN(), 0},
                        {1e9f, Truck::kMaxDelayTime}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(Truck::DelayTimeFromParam(c.seconds), c.ms);
  }
}

class TruckTest : public VehiclesTest {
 protected:
  Vector3 TruckPosition() { return LeaderTruck().GetTransform().Position(); }
  float Gap() { return glm::length(LeaderTransform().Position() - TruckPosition()); }
  GameObject* Box() { return LeaderTruck()._maxEffect.Get(); }
  bool BoxShown() { return Box() && Box()->ActiveSelf(); }
  float BoxHeight() { return Box()->GetTransform().LocalScale().y; }
  // Moves `count` blocks off the load into a plain stack, as an exchange would.
  void Unload(int count) {
    auto* sink = GameObject::Create("Sink")->AddComponent<BaseStack>();
    sink->Init(StackArguments{0, 1000, true, GlobalAntEnum::StackTaskType::Multi});
    for (int i = 0; i < count; ++i) TradeManager::Instance()->DoTradeBlock(Load(), *sink);
  }
};

TEST_F(TruckTest, ReadsItsDelayAndCatchUpRateAtInit) {
  params["truck_delay_time"] = 1.5f;
  params["truck_complement_time"] = 4.f;
  Start();
  EXPECT_EQ(LeaderTruck().DelayTime(), 1000);
  EXPECT_FLOAT_EQ(LeaderTruck().ComplementTime(), 4.f);
  EXPECT_FLOAT_EQ(LeaderTruck()._closeDistance, 2.7f);
}

TEST_F(TruckTest, WithoutDelayCatchesUpAFractionOfTheGapEachFrame) {
  Start();
  const Vector3 before = TruckPosition();
  PutLeader({0, 0, 10});
  Frames(1);
  // clamp(6 × 1/30) = 0.2 of the way to where the leader is.
  const Vector3 expected = before + 0.2f * (Vector3(0, 0, 10) - before);
  EXPECT_NEAR(TruckPosition().z, expected.z, 0.02f);
  Frames(90);
  // It stops once within the close distance and stays there.
  const float gap = Gap();
  EXPECT_LE(gap, 2.7f);
  EXPECT_GT(gap, 1.5f);
  const Vector3 parked = TruckPosition();
  Frames(10);
  EXPECT_FLOAT_EQ(TruckPosition().z, parked.z);
}

TEST_F(TruckTest, RetracesTheLeadersPathItsDelayLate) {
  params["truck_delay_time"] = 1.f;
  Start();
  Frames(40);  // the steps recorded at the start place are due from here on
  const Vector3 start = TruckPosition();
  EXPECT_NEAR(static_cast<float>(LeaderTruck().PendingFollowCount()), 30.f, 1.f);
  PutLeader({0, 0, 10});
  Frames(25);
  // For the first second the truck heads for where the leader was, never past it.
  EXPECT_GE(TruckPosition().z, start.z);
  EXPECT_LE(TruckPosition().z, 0.01f);
  Frames(60);
  EXPECT_GT(TruckPosition().z, 5.f);
  EXPECT_LE(Gap(), 2.7f);
}

TEST_F(TruckTest, StandsStillWhileCloseOrWhileTheLeaderIsHeld) {
  Start();
  const Vector3 start = TruckPosition();
  PutLeader({0, 0, 0.5f});  // 2.25 from the truck: inside the close distance
  Frames(10);
  EXPECT_EQ(TruckPosition(), start);
  LeaderModel().SetIsMove(false);
  PutLeader({0, 0, 10});
  Frames(10);
  EXPECT_EQ(TruckPosition(), start);
  LeaderModel().SetIsMove(true);
  Frames(2);
  EXPECT_GT(TruckPosition().z, start.z);
}

TEST_F(TruckTest, TheDrawbarStaysAtTheLeadersBackThroughTurns) {
  Start();
  // Ahead, a right angle, a slant back, and a full turn on the spot's edge: after each turn's first
  // frames the cart faces the leader and trails at its drawbar's length.
  const struct {
    Vector2 direction;
    float seconds;
  } legs[] = {{{0.f, 1.f}, 1.5f}, {{1.f, 0.f}, 1.5f}, {{-0.6f, -0.8f}, 1.5f}, {{-1.f, 0.f}, 1.5f}};
  for (const auto& leg : legs) {
    direction = leg.direction;
    for (int frame = 0; frame < static_cast<int>(leg.seconds * 30.f); ++frame) {
      Frames(1);
      const Transform& cart = LeaderTruck().GetTransform();
      Vector3 toLeader = LeaderTransform().Position() - cart.Position();
      toLeader.y = 0.f;
      const Vector3 forward = cart.Forward();
      const float cosine =
          glm::dot(glm::normalize(toLeader), glm::normalize(Vector3(forward.x, 0.f, forward.z)));
      EXPECT_GT(cosine, std::cos(glm::radians(12.f))) << "the drawbar points at the leader, frame " << frame;
      if (frame >= 20) {
        EXPECT_LT(glm::length(toLeader), 3.f) << "it keeps up, frame " << frame;
      }
    }
  }
}

TEST_F(TruckTest, MagnetWidensThePickUpAndSweepsBlocksInsideEveryStep) {
  Start();
  auto& truck = LeaderTruck();
  ASSERT_NE(truck._collider.Get(), nullptr);
  leader_->SetRewardItem(GlobalAntEnum::RewardType::Magnet, true);
  EXPECT_TRUE(truck.IsMagnet());
  EXPECT_FLOAT_EQ(truck._collider->Radius, 5.f);
  // Three units behind the truck: only the magnet's radius reaches it. It enters while it is still
  // being thrown (not yet pickable), so only the sweep can take it.
  Block* far = Spawn(1.f, TruckPosition() + Vector3(0, 0.5f, -3.f));
  Frames(30);
  EXPECT_EQ(Load().StackCount(), 1);
  EXPECT_EQ(far->GetTransform().Parent(), &Load().GetTransform());

  leader_->SetRewardItem(GlobalAntEnum::RewardType::Magnet, false);
  EXPECT_FALSE(truck.IsMagnet());
  EXPECT_FLOAT_EQ(truck._collider->Radius, 1.f);
}

TEST_F(TruckTest, AfterMagnetABlockStayingInsideIsNoLongerSwept) {
  Start();
  leader_->SetRewardItem(GlobalAntEnum::RewardType::Magnet, true);
  Block* near = Spawn(1.f, TruckPosition() + Vector3(0, 0, -0.3f));
  Frames(3);  // inside, still being thrown: refused
  leader_->SetRewardItem(GlobalAntEnum::RewardType::Magnet, false);
  Frames(30);
  EXPECT_EQ(Load().StackCount(), 0);
  EXPECT_EQ(near->GetTransform().Parent(), nullptr);
  // The same block, swept again once the magnet is back.
  leader_->SetRewardItem(GlobalAntEnum::RewardType::Magnet, true);
  Frames(2);
  EXPECT_EQ(Load().StackCount(), 1);
}

TEST_F(TruckTest, FullBoxHeightFollowsTheLayersOfTheLoad) {
  Start();
  struct Case {
    int32_t count;
    float height;
  };
  for (const Case& c : {Case{10, 0.25f}, Case{25, 0.5f}, Case{30, 0.75f}, Case{50, 1.f}, Case{51, 1.25f}}) {
    SCOPED_TRACE(c.count);
    LeaderTruck().ShowMaxEffect(c.count);
    EXPECT_TRUE(BoxShown());
    EXPECT_FLOAT_EQ(BoxHeight(), c.height);
  }
  LeaderTruck().HideMaxEffect();
  EXPECT_FALSE(BoxShown());
}

TEST_F(TruckTest, FullBoxShowsExactlyWhileTheLoadFillsTheStack) {
  Start();  // tutorial capacity 10
  ASSERT_EQ(Load().MaxStackCount, 10);
  Fill(Load(), 9);
  EXPECT_FALSE(BoxShown());
  Fill(Load(), 1);
  EXPECT_TRUE(BoxShown());
  EXPECT_FLOAT_EQ(BoxHeight(), 0.25f);
  Unload(1);
  EXPECT_FALSE(BoxShown()) << "hidden as soon as a block leaves";
  Fill(Load(), 1);
  ASSERT_TRUE(BoxShown());
  // A capacity upgrade under a steady load: the load is no longer full.
  LeaderModel().SetMaxStack(20);
  Frames(1);
  EXPECT_FALSE(BoxShown());
}

TEST_F(TruckTest, FullBoxStaysForALoadLeftOverCapacityWhenInfinityCapacityEnds) {
  Start();
  leader_->SetRewardItem(GlobalAntEnum::RewardType::InfinityCapacity, true);
  Fill(Load(), 12);
  EXPECT_FALSE(BoxShown());
  leader_->SetRewardItem(GlobalAntEnum::RewardType::InfinityCapacity, false);
  Frames(5);
  EXPECT_TRUE(BoxShown());
  EXPECT_FLOAT_EQ(BoxHeight(), 0.25f);
}

TEST_F(TruckTest, FullBoxPulsesTowardsRedAndBack) {
  Start();
  Fill(Load(), 9);
  Block* last = Spawn();
  last->Stack()->SetTradeType(GlobalAntEnum::TradeType::None);
  TradeManager::Instance()->DoTradeBlock(*last->Stack(), Load());
  ASSERT_TRUE(BoxShown());
  auto* renderer = Box()->GetComponentInChildren<MeshRenderer>(true);
  ASSERT_NE(renderer, nullptr);
  const Color start = renderer->Tint;
  Frames(15);  // 0.5 s: the turn of the pulse
  EXPECT_NEAR(renderer->Tint.r, 1.f, 0.1f);
  EXPECT_NEAR(renderer->Tint.g, 0.f, 0.1f);
  EXPECT_NEAR(renderer->Tint.b, 0.f, 0.1f);
  EXPECT_NEAR(renderer->Tint.a, 0.85f, 0.05f);
  Frames(15);  // and back
  EXPECT_NEAR(renderer->Tint.g, start.g, 0.1f);
  EXPECT_NEAR(renderer->Tint.a, start.a, 0.05f);
}

TEST_F(TruckTest, OnlyACapacityPurchaseFlashesTheUpgradeEffect) {
  Start();
  GameObject* effect = LeaderTruck()._upgradeEffect.Get();
  ASSERT_NE(effect, nullptr);
  for (auto type : {GlobalAntEnum::UpgradeType::AntScale, GlobalAntEnum::UpgradeType::TrolleyCapacity}) {
    MessageBroker::Default().Publish(type);
    EXPECT_FALSE(effect->ActiveSelf());
  }
  MessageBroker::Default().Publish(GlobalAntEnum::UpgradeType::PlayerCapacity);
  EXPECT_TRUE(effect->ActiveSelf());
}

}  // namespace
}  // namespace af::vehicles_test
