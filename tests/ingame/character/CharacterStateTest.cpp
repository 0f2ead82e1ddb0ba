// The leader's five states: standing and running with the joystick, pushing into food, the frozen
// leader, the shop walk; its speed from the upgrade values and a facing that never turns to NaN.
#include <cmath>

#include "ingame/character/CharacterStateBehavior.h"
#include "ingame/character/CharacterTruck.h"
#include "ingame/character/LeaderTestSupport.h"
#include "ingame/character/UpgradeCharacterState.h"
#include "ingame/shared/Facing.h"
#include "platform/animation/Animator.h"
#include "services/GlobalEventName.h"
#include "services/PlayerService.h"

namespace af::leader_test {
namespace {

using State = GlobalAntEnum::CharacterStateType;

class CharacterStateTest : public LeaderTest {
 protected:
  Animator& LeaderAnimator() { return *leaderObject_->GetComponentInChildren<Animator>(true); }
  const std::string& Playing() { return LeaderAnimator().CurrentStateName(); }
};

TEST_F(CharacterStateTest, JoystickSwitchesBetweenIdleAndRunAndTheAnimationFollows) {
  Start();
  EXPECT_EQ(LeaderModel().CurrentStateType.Value(), State::Idle);
  EXPECT_EQ(Playing(), "idle") << "the first state is entered at binding";

  direction = {0.f, 1.f};
  Frames(1);
  EXPECT_EQ(LeaderModel().CurrentStateType.Value(), State::Run);
  EXPECT_EQ(Playing(), "run");

  direction = {0.f, 0.f};
  Frames(1);
  EXPECT_EQ(LeaderModel().CurrentStateType.Value(), State::Idle);
  EXPECT_EQ(Playing(), "idle") << "releasing the joystick plays idle the next frame";

  // A direction below the zero threshold is no input at all.
  direction = {1e-6f, 0.f};
  Frames(2);
  EXPECT_EQ(LeaderModel().CurrentStateType.Value(), State::Idle);
}

TEST_F(CharacterStateTest, RunSpeedComesFromThePlayerSpeedUpgrade) {
  UpgradePlayerSpeedEntity row{};
  row.Id = 1;
  row.Speed = 1.2f;
  row.Power = 3.f;
  Model().UpgradePlayerSpeedList.push_back(row);
  Start();
  EXPECT_FLOAT_EQ(LeaderModel().SpeedReactiveProperty.Value(), 5.f);
  EXPECT_FLOAT_EQ(LeaderModel().PowerReactiveProperty.Value(), 10.f) << "power is the sum of the four shares";

  Service::Player().SetPlayerUpgradePlayerSpeedId(1);
  MessageBroker::Default().Publish(GlobalEventName::ChangePlayerParam);
  EXPECT_FLOAT_EQ(LeaderModel().SpeedReactiveProperty.Value(), 6.f);
  EXPECT_FLOAT_EQ(LeaderModel().DefaultSpeed, 6.f);
  EXPECT_FLOAT_EQ(LeaderModel().PowerReactiveProperty.Value(), 11.f);

  // The leader faces +z, so every step goes forward: 30 frames are one second at 6 units a second.
  const Vector3 start = LeaderTransform().Position();
  direction = {0.f, 1.f};
  Frames(2);  // Idle hands over to Run; the mover's first move finds the ground
  const Vector3 running = LeaderTransform().Position();
  Frames(30);
  EXPECT_NEAR(LeaderTransform().Position().z - running.z, 6.f, 0.05f);
  EXPECT_NEAR(LeaderTransform().Position().x, start.x, 1e-4f);
  EXPECT_NEAR(LeaderTransform().Position().y, 0.f, 1e-3f) << "the mover keeps it on the ground";
}

TEST_F(CharacterStateTest, ANewHeadingTakesEffectTheFrameAfterTheTurn) {
  Start();
  direction = {0.f, 1.f};
  Frames(3);  // running forward, on the ground
  direction = {1.f, 0.f};
  const Vector3 before = LeaderTransform().Position();
  Frames(1);  // steps along the old forward (+z), then turns to +x
  Vector3 step = LeaderTransform().Position() - before;
  EXPECT_GT(step.z, 0.1f);
  EXPECT_NEAR(step.x, 0.f, 1e-4f);
  const Vector3 forward = LeaderTransform().Forward();
  EXPECT_NEAR(forward.x, 1.f, 1e-4f);
  const Vector3 mid = LeaderTransform().Position();
  Frames(1);
  step = LeaderTransform().Position() - mid;
  EXPECT_GT(step.x, 0.1f);
  EXPECT_NEAR(step.z, 0.f, 1e-4f);
}

TEST_F(CharacterStateTest, AtSpeedZeroTheFacingStaysAsItWasAndNeverTurnsToNaN) {
  Start();
  LeaderTransform().SetEulerAngles({0.f, 90.f, 0.f});
  const Quaternion facing = LeaderTransform().Rotation();
  LeaderModel().SetSpeed(0.f);
  LeaderModel().SetCharacterState(State::Crush);
  direction = {0.f, 1.f};
  Frames(5);
  const Quaternion now = LeaderTransform().Rotation();
  EXPECT_FALSE(std::isnan(now.x) || std::isnan(now.y) || std::isnan(now.z) || std::isnan(now.w));
  EXPECT_NEAR(std::abs(glm::dot(now, facing)), 1.f, 1e-5f);

  // The helper itself: a point on the object, or straight above it, leaves the rotation alone.
  Transform& t = LeaderTransform();
  EXPECT_FALSE(Facing::LookAt(t, t.Position()));
  EXPECT_FALSE(Facing::LookAt(t, t.Position() + Vector3(0.f, 3.f, 0.f)));
  EXPECT_NEAR(std::abs(glm::dot(t.Rotation(), facing)), 1.f, 1e-5f);
  Quaternion yaw = facing;
  EXPECT_FALSE(Facing::YawTowards(Vector3(0.f, 1.f, 0.f), yaw));
  EXPECT_FALSE(Facing::YawTowards(Vector3(NAN, 0.f, 1.f), yaw));
}

TEST_F(CharacterStateTest, CrushBlendsItsLayerWhileMovingAndPlaysCrushWhenStalled) {
  Start();
  direction = {0.f, 1.f};
  Frames(1);
  LeaderModel().SetCharacterState(State::Crush);
  EXPECT_FLOAT_EQ(LeaderAnimator().LayerWeight(1), 1.f);
  Frames(2);
  EXPECT_EQ(Playing(), "run") << "at speed the crushing layer runs over the running motion";

  LeaderModel().SetSpeed(0.f);
  Frames(1);
  EXPECT_FLOAT_EQ(LeaderAnimator().LayerWeight(1), 0.f);
  EXPECT_EQ(Playing(), "crush");
  const int serial = LeaderAnimator().StateSerial();
  Frames(3);
  EXPECT_EQ(LeaderAnimator().StateSerial(), serial) << "the stalled clip is not restarted every frame";

  direction = {0.f, 0.f};
  Frames(1);
  EXPECT_EQ(LeaderModel().CurrentStateType.Value(), State::Idle);
  EXPECT_EQ(Playing(), "idle");
  EXPECT_FLOAT_EQ(LeaderAnimator().LayerWeight(1), 0.f) << "leaving Crush turns its layer off";
}

TEST_F(CharacterStateTest, AFrozenLeaderNeitherUpdatesNorEntersStates) {
  Start();
  LeaderModel().SetIsMove(false);
  direction = {0.f, 1.f};
  const Vector3 start = LeaderTransform().Position();
  Frames(5);
  EXPECT_EQ(LeaderModel().CurrentStateType.Value(), State::Idle);
  EXPECT_EQ(LeaderTransform().Position(), start);

  // Entered while frozen: current, but without its entry.
  LeaderModel().SetCharacterState(State::Run);
  EXPECT_EQ(LeaderModel().CurrentStateType.Value(), State::Run);
  EXPECT_EQ(Playing(), "idle");
  // A state type that is registered twice over, or not at all, changes nothing.
  LeaderModel().SetCharacterState(State::Run);
  LeaderModel().SetCharacterState(static_cast<State>(42));
  EXPECT_EQ(LeaderModel().CurrentStateType.Value(), State::Run);

  LeaderModel().SetIsMove(true);
  Frames(2);
  EXPECT_GT(LeaderTransform().Position().z, start.z);
}

TEST_F(CharacterStateTest, TheShopWalkTakesLeaderAndTruckToTheCounterAndHoldsThem) {
  Start();
  LeaderTransform().SetPosition({2.f, 0.f, -6.f});
  Frames(1);
  LeaderModel().SetCharacterState(State::Upgrade);
  EXPECT_FALSE(LeaderModel().IsMove);
  EXPECT_EQ(Playing(), "run");
  Frames(45);  // one second of walking and the turn
  const Vector3 at = LeaderTransform().Position();
  EXPECT_NEAR(at.x, UpgradeCharacterState::kCounterPosition.x, 1e-3f);
  EXPECT_NEAR(at.z, UpgradeCharacterState::kCounterPosition.z, 1e-3f);
  EXPECT_NEAR(LeaderTransform().EulerAngles().y, 195.f, 0.1f);
  CharacterTruck* truck = leader_->Truck.Get();
  ASSERT_NE(truck, nullptr);
  EXPECT_NEAR(truck->GetTransform().Position().x, UpgradeCharacterState::kTruckPosition.x, 1e-3f);
  EXPECT_NEAR(truck->GetTransform().Position().z, UpgradeCharacterState::kTruckPosition.z, 1e-3f);
  EXPECT_EQ(LeaderModel().CurrentStateType.Value(), State::Idle);
  EXPECT_EQ(Playing(), "idle");

  // Still held until the popup lets go.
  direction = {0.f, 1.f};
  Frames(5);
  EXPECT_NEAR(LeaderTransform().Position().z, UpgradeCharacterState::kCounterPosition.z, 1e-3f);
}

TEST_F(CharacterStateTest, TheTruckStaysBehindTheLeaderWhileItMoves) {
  Start();
  direction = {1.f, 0.f};
  Frames(20);
  CharacterTruck* truck = leader_->Truck.Get();
  ASSERT_NE(truck, nullptr);
  EXPECT_EQ(truck->GetTransform().Parent(), nullptr);
  const Vector3 behind = LeaderTransform().Position() - LeaderTransform().Forward() * 1.75f;
  EXPECT_NEAR(glm::distance(truck->GetTransform().Position(), behind), 0.f, 1e-3f);
}

}  // namespace
}  // namespace af::leader_test
