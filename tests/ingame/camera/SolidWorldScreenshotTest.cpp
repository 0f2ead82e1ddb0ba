// The solid stage drawn for real, offscreen, in a portrait and a landscape window: the leader pressed
// against the nest mound and against the locked house (never inside; what stands in the camera's
// way see-through), a large crowd walking sideways in formation, and a stage start with a large
// crowd and no ant on the cart (solid_*.png in the test temporary folder). Each picture also checks
// what it shows: the leader outside every solid prop and in the part of the picture the HUD leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "app/ProcessState.h"
#include "base/Service.h"
#include "ingame/ants/MinionAnt.h"
#include "ingame/ants/MinionAnts.h"
#include "ingame/camera/CameraFraming.h"
#include "ingame/camera/OccluderFade.h"
#include "ingame/character/CharacterModel.h"
#include "ingame/character/CharacterPresenter.h"
#include "ingame/character/CharacterTruck.h"
#include "ingame/shared/InGameInstance.h"
#include "platform/core/GameObject.h"
#include "platform/core/MessageBroker.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "services/GlobalEventName.h"
#include "services/PlayerService.h"
#include "support/ScreenshotGame.h"

namespace af {
namespace {

struct WindowSize {
  int width, height;
};

class GlesRendererSolidWorld : public ::testing::TestWithParam<WindowSize> {
 protected:
  void TearDown() override { ProcessState::Reset(); }
  std::string Name(const char* what) const {
    return std::string("solid_") + what + "_" + std::to_string(GetParam().width) + "x" +
           std::to_string(GetParam().height) + ".png";
  }
  CharacterPresenter* Leader() { return InGameInstance::I()->PlayerPresenter.Get(); }
  Vector3 At() { return Leader()->GetTransform().Position(); }
  void Steer(const Vector3& goal, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 30.f); ++i) {
      const Vector3 at = At();
      Vector2 d{goal.x - at.x, goal.z - at.z};
      const float len = std::sqrt(d.x * d.x + d.y * d.y);
      steer_ = len > 0.3f ? Vector2(d.x / len, d.y / len) : Vector2(0.f, 0.f);
      game_.Frames(1);
    }
  }
  void Push(Vector2 direction, float seconds) {
    steer_ = direction;
    game_.Seconds(seconds);
  }
  void TakeOver() {
    steer_ = {0.f, 0.f};
    Leader()->SetDirectionSource([this] { return steer_; });
  }
  void Reload() {
    SceneManager::LoadScene("InGame");
    game_.Frames(2);
    for (int i = 0; i < 200 && (!InGameInstance::I() || !InGameInstance::I()->InGamePresenter || !Leader());
         ++i)
      game_.Frames(1);
    ASSERT_NE(Leader(), nullptr);
  }
  void Grow(int antLevel) {
    Service::Player().SetPlayerUpgradeAntNumberId(antLevel);
    MessageBroker::Default().Publish(GlobalEventName::ChangePlayerParam);
  }
  // No solid prop overlaps the leader's body.
  void ExpectOutsideEverySolid(const char* what) {
    for (float y : {0.45f, 0.7f, 0.95f})
      for (Collider* c : Physics::OverlapSphere(At() + Vector3(0.f, y, 0.f), 0.4f, false))
        EXPECT_TRUE(c->GetTransform().IsChildOf(Leader()->GetTransform()))
            << what << ": inside " << c->GetGameObject().Name();
  }
  // No ant's centre on the cart.
  void ExpectNoAntOnTheCart(const char* what) {
    const Transform& cart = Leader()->Truck->GetTransform();
    for (const Ref<MinionAnt>& ant : Leader()->_minionAnts->AntList()) {
      if (!ant || !ant->GetGameObject().ActiveInHierarchy() || ant->IsFormationing()) continue;
      const Vector3 p = cart.InverseTransformPoint(ant->GetTransform().Position());
      EXPECT_FALSE(std::abs(p.x) < MinionAnts::kCartHalfWidth && std::abs(p.z) < MinionAnts::kCartHalfLength)
          << what << ": an ant on the cart";
    }
  }
  // The leader is drawn inside the part of the picture the HUD leaves free.
  void ExpectLeaderInThePicture(const char* what) {
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    Vector2 ndc;
    const float aspect = static_cast<float>(GetParam().width) / static_cast<float>(GetParam().height);
    ASSERT_TRUE(CameraFraming::Project(At(), camera->GetTransform().Position(),
                                       camera->GetTransform().Rotation(), camera->FieldOfView, aspect, ndc))
        << what;
    const CameraFraming::SafeBox box;
    EXPECT_TRUE(ndc.x > box.left && ndc.x < box.right && ndc.y > box.bottom && ndc.y < box.top)
        << what << ": the leader at " << ndc.x << ", " << ndc.y;
  }
  void Shot(const char* what) {
    Bitmap image = game_.Capture(Name(what));
    EXPECT_GT(image.Width, 0) << what;
  }

  Vector2 steer_{0.f, 0.f};
  test::ScreenshotGame game_;
};

TEST_P(GlesRendererSolidWorld, TheLeaderStaysOutOfThePropsAndTheCrowdWalksInFormation) {
  if (auto err = game_.Boot(GetParam().width, GetParam().height); !err.empty())
    GTEST_SKIP() << "no game drawn here: " << err;
  TakeOver();
  game_.Seconds(2.f);

  // Straight at the nest mound, over the exchange: it stops at the mound's foot.
  Steer({0.f, 0.f, -19.5f}, 4.f);
  Push({0.f, -1.f}, 1.f);
  EXPECT_GT(std::hypot(At().x, At().z + 19.5f), 4.4f);
  ExpectOutsideEverySolid("nest");
  Shot("nest");

  // The second stage, where the house stands: between the trolley and the map sign, then into the
  // house from the front. It stops at the front wall.
  Service::Player().SetPlayerStageOrderId(2);
  Grow(3);
  Reload();
  TakeOver();
  Steer({-4.f, 0.f, -8.f}, 1.5f);
  Steer({-9.6f, 0.f, -8.f}, 1.5f);
  Steer({-11.5f, 0.f, -12.5f}, 1.5f);
  Steer({-11.5f, 0.f, -18.f}, 2.f);
  Push({0.f, -1.f}, 1.f);
  EXPECT_GT(At().z, -16.6f) << "stopped at the house's front wall";
  EXPECT_LT(At().z, -15.5f) << "reached the house's front wall";
  ExpectOutsideEverySolid("house");
  Shot("house");

  // A large crowd walking sideways across the field in formation round the leader.
  Grow(12);
  Steer({-11.5f, 0.f, -12.5f}, 1.f);
  Steer({-4.f, 0.f, -8.f}, 2.f);
  Steer({-6.f, 0.f, -3.f}, 1.5f);
  game_.Seconds(1.5f);
  Push({1.f, 0.f}, 1.6f);
  ExpectNoAntOnTheCart("sideways");
  ExpectLeaderInThePicture("sideways");
  Shot("sideways");

  // The next start with that crowd: every ant off the cart from the first frames on.
  Reload();
  game_.Seconds(1.f);
  ExpectNoAntOnTheCart("start");
  Shot("start");
  TakeOver();
  Push({0.f, 1.f}, 2.f);
  ExpectNoAntOnTheCart("walk out");
  ExpectLeaderInThePicture("walk out");
}

INSTANTIATE_TEST_SUITE_P(Windows, GlesRendererSolidWorld,
                         ::testing::Values(WindowSize{540, 960}, WindowSize{720, 1280},
                                           WindowSize{1080, 1920}, WindowSize{1280, 720},
                                           WindowSize{1920, 1080}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace af
