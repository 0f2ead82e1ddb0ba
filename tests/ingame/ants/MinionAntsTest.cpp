// The crowd: formation places from the master rows, pooled ants reused in order, the contact radius,
// size and animation speed re-read after a purchase, the Minions reward, and the hatching variant.
#include <cmath>

#include "ingame/character/LeaderTestSupport.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "services/GlobalEventName.h"
#include "services/PlayerService.h"

namespace af::leader_test {
namespace {

// Shared set-up for the crowd tests. Each test starts the leader at some ant-number level, changes
// the level through Buy or a reward, then compares the active ants, the crowd's full ant list and
// the contact capsule with the rows added in SetUp.
class MinionAntsTest : public LeaderTest {
 protected:
  void SetUp() override {
    LeaderTest::SetUp();
    // The arguments are level, number of ants and ring radius. Level 1 puts six ants on a ring of
    // 2, so neighbours stand 60 degrees apart.
    AddFormation(0, 2, 1.f);
    AddFormation(1, 6, 2.f);
    AddFormation(2, 8, 2.f);
    // The second argument is the contact radius expected at that level. No such row is added here
    // for level 0, where the tests expect a radius of 1.
    AddAntNumberRow(1, 1.5f, 6.f);
    AddAntNumberRow(2, 1.8f, 8.f);
    AddAntNumberRow(10, 2.6f, 24.f);
  }
  // Reads the trigger capsule and skips solid ones on the same object. Without a trigger it
  // returns -1, which matches no expected radius, so the test fails instead of passing by chance.
  float ContactRadius() {
    for (CapsuleCollider* c : leader_->_contact->GetComponents<CapsuleCollider>())
      if (c->IsTrigger) return c->Radius;
    return -1.f;
  }
  // The level is stored before the messages go out, so that a listener reading the player sees the
  // new value. Tests check the crowd straight after this call without running a frame, so the
  // change has to happen while publishing.
  void Buy(int antNumberLevel) {
    Service::Player().SetPlayerUpgradeAntNumberId(antNumberLevel);
    MessageBroker::Default().Publish(GlobalAntEnum::UpgradeType::AntNumber);
    MessageBroker::Default().Publish(GlobalEventName::ChangePlayerParam);
  }
};

// Angles run from +z towards +x: x is radius * sin(angle) and z is radius * cos(angle). For 2 at
// 60 degrees that gives 1.732 and 1; at 270 degrees the sine is -1, so the ant stands on the -x
// side.
TEST_F(MinionAntsTest, PlacesAreRadiusAndAngleAroundTheCrowd) {
  const struct {
    float radius, angle;
    Vector3 place;
  } cases[] = {{2.f, 0.f, {0.f, 0.f, 2.f}},
               {2.f, 60.f, {1.7320508f, 0.f, 1.f}},
               {2.f, 180.f, {0.f, 0.f, -2.f}},
               {1.f, 270.f, {-1.f, 0.f, 0.f}},
               {0.f, 45.f, {0.f, 0.f, 0.f}}};
  for (const auto& c : cases) {
    const Vector3 p = MinionAnts::PlaceOf(c.radius, c.angle);
    EXPECT_NEAR(glm::distance(p, c.place), 0.f, 1e-5f) << c.radius << " at " << c.angle;
  }
}

TEST_F(MinionAntsTest, TheFormationFollowsTheAntNumberLevelAndReusesTheSameAnts) {
  Start([] { Service::Player().SetPlayerUpgradeAntNumberId(1); });
  std::vector<MinionAnt*> six = ActiveAnts();
  ASSERT_EQ(six.size(), 6u);
  const Vector3 crowd = Crowd().GetTransform().Position();
  EXPECT_NEAR(glm::distance(six[0]->GetTransform().Position() - crowd, Vector3(0.f, 0.f, 2.f)), 0.f, 1e-4f);
  EXPECT_NEAR(glm::distance(six[1]->GetTransform().Position() - crowd, Vector3(1.7320508f, 0.f, 1.f)), 0.f,
              1e-4f);
  EXPECT_FLOAT_EQ(ContactRadius(), 1.5f) << "the contact capsule follows the collider scale";

  Buy(2);
  std::vector<MinionAnt*> eight = ActiveAnts();
  ASSERT_EQ(eight.size(), 8u);
  // Compares pointers, not places: the first six entries must be the very same objects in the same
  // order.
  for (size_t i = 0; i < six.size(); ++i) EXPECT_EQ(eight[i], six[i]) << "pooled ants are reused in order";
  EXPECT_EQ(Crowd().AntList().size(), 8u);
  EXPECT_FLOAT_EQ(ContactRadius(), 1.8f);

  // Back to a smaller crowd: the surplus goes back to the pool, nothing is destroyed.
  Buy(0);
  EXPECT_EQ(ActiveAnts().size(), 2u);
  // The crowd's list keeps its pooled ants, so it stays at eight while only two are active.
  EXPECT_EQ(Crowd().AntList().size(), 8u);
  EXPECT_EQ(ResourcePool::Instance().Count(ResourcePool::ObjectType::MinionAnt), 8);
  EXPECT_FLOAT_EQ(ContactRadius(), 1.f);

  // A level without rows gives an empty crowd.
  Buy(7);
  EXPECT_TRUE(ActiveAnts().empty());
}

TEST_F(MinionAntsTest, AntsTheCrowdGainsWalkInFromOutsideWhileTheOthersStandInPlace) {
  Start([] { Service::Player().SetPlayerUpgradeAntNumberId(1); });
  for (MinionAnt* ant : ActiveAnts()) EXPECT_FALSE(ant->IsFormationing()) << "the first crowd stands at once";

  Buy(2);
  std::vector<MinionAnt*> eight = ActiveAnts();
  ASSERT_EQ(eight.size(), 8u);
  const Vector3 crowd = Crowd().GetTransform().Position();
  // Compares a world offset with a local place, which works only while the crowd is unturned. The
  // crowd's position is taken once, so the leader must also stand still throughout this test.
  auto fromPlace = [&](MinionAnt* ant) {
    return glm::distance(ant->GetTransform().Position() - crowd, ant->DestLocalPosition());
  };
  // These six must be on their places in the new formation before any frame has run.
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_FALSE(eight[i]->IsFormationing()) << i;
    EXPECT_NEAR(fromPlace(eight[i]), 0.f, 1e-4f) << i;
  }
  for (size_t i = 6; i < 8; ++i) {
    EXPECT_TRUE(eight[i]->IsFormationing()) << i;
    EXPECT_NEAR(fromPlace(eight[i]), MinionAnts::kWalkInDistance, 1e-3f) << i;
    // The distance from its place alone would also fit an ant starting on the far side of the
    // crowd. This check demands a start at least 1 unit further from the centre than the place
    // itself.
    EXPECT_GT(glm::length(eight[i]->GetTransform().Position() - crowd),
              glm::length(eight[i]->DestLocalPosition()) + 1.f)
        << "it comes from outside the crowd";
  }
  Frames(10);
  EXPECT_LT(fromPlace(eight[6]), MinionAnts::kWalkInDistance - 0.5f) << "on its way";
  Frames(150);
  for (MinionAnt* ant : eight) {
    EXPECT_FALSE(ant->IsFormationing());
    EXPECT_NEAR(fromPlace(ant), 0.f, 1e-4f);
  }

  // A smaller crowd needs nobody to walk.
  Buy(1);
  for (MinionAnt* ant : ActiveAnts()) EXPECT_FALSE(ant->IsFormationing());
}

TEST_F(MinionAntsTest, TheCrowdFollowsTheLeaderAndTurnsTheWayItPullsTheCart) {
  Start([] { Service::Player().SetPlayerUpgradeAntNumberId(1); });
  // Steering along +x turns the leader a quarter round, so the front place (0, 0, 2) should end up
  // at (2, 0, 0) from the leader.
  direction = {1.f, 0.f};
  Frames(10);
  const Vector3 leaderAt = LeaderTransform().Position();
  const Transform& crowd = Crowd().GetTransform();
  EXPECT_NEAR(glm::distance(crowd.Position(), leaderAt), 0.f, 1e-4f);
  // Walking sideways the formation turns with the leader: the ant of the front place walks ahead of
  // it, not beside it in a file.
  EXPECT_NEAR(std::abs(glm::dot(crowd.Rotation(), LeaderTransform().Rotation())), 1.f, 1e-4f);
  const Vector3 front = ActiveAnts()[0]->GetTransform().Position() - leaderAt;
  EXPECT_NEAR(front.x, 2.f, 1e-3f);
  EXPECT_NEAR(front.z, 0.f, 1e-3f);
  for (MinionAnt* ant : ActiveAnts())
    EXPECT_NEAR(std::abs(glm::dot(ant->GetTransform().Rotation(), crowd.Rotation())), 1.f, 1e-4f);
  EXPECT_EQ(ActiveAnts()[0]->_animation->CurrentStateName(), "run") << "the ants run with the leader";
  direction = {0.f, 0.f};
  Frames(1);
  EXPECT_EQ(ActiveAnts()[0]->_animation->CurrentStateName(), "idle");
}

TEST_F(MinionAntsTest, ScaleAndAnimationSpeedAreReReadAfterAPurchaseEvenForPooledAnts) {
  UpgradeAntScaleEntity scale{};
  scale.Id = 1;
  scale.Scale = 1.4f;
  // Only row 1 of each table is added, and the player takes up neither until after the start, so
  // the ants first exist without these values.
  Model().UpgradeAntScaleList.push_back(scale);
  UpgradeAntAnimationEntity anim{};
  anim.Id = 1;
  anim.Speed = 1.7f;
  Model().UpgradeAntAnimationList.push_back(anim);
  Start([] { Service::Player().SetPlayerUpgradeAntNumberId(2); });
  Buy(1);  // two of the eight ants wait in the pool
  ASSERT_EQ(ActiveAnts().size(), 6u);

  Service::Player().SetPlayerUpgradeAntScaleId(1);
  Service::Player().SetPlayerUpgradeAntAnimationId(1);
  // Unlike Buy, this sends no upgrade-type message: the general parameter change alone must make
  // the ants read their size and speed again.
  MessageBroker::Default().Publish(GlobalEventName::ChangePlayerParam);
  Frames(1);
  MinionAnt* first = ActiveAnts()[0];
  EXPECT_GT(first->_ant->GetTransform().LocalScale().x, 1.4f) << "the size pops past its new value first";
  Frames(10);
  // Goes through the full list, not just the active ants, so the two waiting in the pool are
  // checked too.
  for (const auto& ant : Crowd().AntList()) {
    EXPECT_NEAR(ant->_ant->GetTransform().LocalScale().x, 1.4f, 1e-4f);
    EXPECT_FLOAT_EQ(ant->_animation->Speed, 1.7f);
  }
  // The two pooled ants come back with the new size.
  Buy(2);
  Frames(10);
  for (MinionAnt* ant : ActiveAnts()) EXPECT_NEAR(ant->_ant->GetTransform().LocalScale().x, 1.4f, 1e-4f);
}

TEST_F(MinionAntsTest, MinionsShowsRowTenUntilItEndsAndPurchasesMeanwhileWait) {
  // The reward crowd takes its twelve places from formation row 10 and its contact radius of 2.6
  // from ant-number row 10.
  AddFormation(10, 12, 2.5f);
  Start([] { Service::Player().SetPlayerUpgradeAntNumberId(1); });
  leader_->SetRewardItem(GlobalAntEnum::RewardType::Minions, true);
  EXPECT_EQ(ActiveAnts().size(), 12u);
  EXPECT_FLOAT_EQ(ContactRadius(), 2.6f);

  Buy(2);
  EXPECT_EQ(ActiveAnts().size(), 12u) << "a purchase does not change the Minions crowd";

  leader_->SetRewardItem(GlobalAntEnum::RewardType::Minions, false);
  // Eight, not the six from before the reward: the level bought meanwhile was stored and takes
  // effect now.
  EXPECT_EQ(ActiveAnts().size(), 8u) << "ending Minions returns to the player's own level";
  EXPECT_FLOAT_EQ(ContactRadius(), 1.8f);
}

TEST_F(MinionAntsTest, InTheHatchingVariantNewAntsArriveAsEggsAndTheNewestLeaveFirst) {
  Start([] { Service::Player().SetPlayerUpgradeAntNumberId(1); });
  std::vector<MinionAnt*> six = ActiveAnts();
  leader_->SetMinionAntsFormationAnimation(7);  // no such spawn point: the first is used
  EXPECT_EQ(Crowd().UsableSpawnPoint(), 0);

  Buy(2);
  std::vector<MinionAnt*> eight = ActiveAnts();
  ASSERT_EQ(eight.size(), 8u);
  for (size_t i = 0; i < six.size(); ++i) {
    EXPECT_EQ(eight[i], six[i]);
    // In the plain variant the old ants are put on their new places at once; here they have to
    // walk.
    EXPECT_TRUE(eight[i]->IsFormationing()) << "the old ants walk to their new places";
  }
  for (size_t i = 6; i < 8; ++i) {
    EXPECT_TRUE(eight[i]->IsSpawnTween);
    // Checked before any frame runs, so the egg must be at full size and the ant at zero from the
    // moment it appears.
    EXPECT_GT(eight[i]->_egg->GetTransform().LocalScale().x, 2.9f) << "shown as an egg";
    EXPECT_NEAR(eight[i]->_ant->GetTransform().LocalScale().x, 0.f, 1e-6f);
    EXPECT_NEAR(glm::distance(eight[i]->GetTransform().Position(), Crowd()._spawnPosList[0]), 0.f, 1e-4f);
  }
  Frames(20);  // the flights are 0.3 s + 0.2 s, the second egg 0.1 s later
  for (size_t i = 6; i < 8; ++i) {
    EXPECT_FALSE(eight[i]->IsSpawnTween);
    EXPECT_NEAR(eight[i]->_ant->GetTransform().LocalScale().x, 1.f, 1e-4f) << "hatched";
  }
  // Hatching ends at the spawn point, so the new ants still need time to walk to their places.
  Frames(150);
  const Vector3 crowd = Crowd().GetTransform().Position();
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_FALSE(eight[i]->IsFormationing());
    EXPECT_NEAR(glm::distance(eight[i]->GetTransform().Position() - crowd, eight[i]->DestLocalPosition()),
                0.f, 1e-4f);
  }

  Buy(1);
  std::vector<MinionAnt*> back = ActiveAnts();
  ASSERT_EQ(back.size(), 6u);
  // The same six objects in their first order prove that the surplus is taken from the end of the
  // list.
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(back[i], six[i]) << "the two newest ants left";
}

TEST_F(MinionAntsTest, TheLargestFormationAllocatesNothingPerFrame) {
  AddFormation(20, 42, 3.f);
  Start([] { Service::Player().SetPlayerUpgradeAntNumberId(20); });
  ASSERT_EQ(ActiveAnts().size(), 42u);
  // The direction has length 1 (0.36 + 0.64), so this is a full-strength diagonal walk.
  direction = {0.6f, 0.8f};
  Frames(5);
  // The counts are taken after five frames of walking, so that whatever setting off starts is
  // already in the baseline. They must be equal 30 frames later with all 42 ants moving.
  const size_t tweens = TweenManager::Default().ActiveCount();
  const auto routines = RoutineScheduler::Default().ActiveCount();
  Frames(30);
  EXPECT_EQ(TweenManager::Default().ActiveCount(), tweens) << "walking starts no tweens";
  EXPECT_EQ(RoutineScheduler::Default().ActiveCount(), routines) << "nor routines";
}

}  // namespace
}  // namespace af::leader_test
