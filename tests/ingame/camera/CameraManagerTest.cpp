// The game scene's cameras: which one is live for each request (None changing nothing), the stage
// opening on the nest, the leader camera letting go of its look-at a frame after set-up, the two
// field-of-view zooms on whole degrees (a second punch overlapping the first still ends at 60), the
// master offsets, and the hooks that the leader and the session call.
#include "ingame/camera/CameraManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/scenes/InstallCameraManager.h"
#include "base/Service.h"
#include "data/ZnDataManagerModel.h"
#include "ingame/character/CharacterHooks.h"
#include "ingame/session/InGamePresenter.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainLoop.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/VirtualCamera.h"
#include "services/ParameterService.h"
#include "support/HeadlessEngine.h"

namespace af {
namespace {

using CT = GlobalAntEnum::CameraType;

class CameraManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetHeadlessEngine();
    // A parameter table without rows: every camera value is the content's default.
    UseParameters({});
  }
  // The parameter service reads this fixture's table, so the registry is emptied before it goes.
  void TearDown() override { ProcessState::Reset(); }

  // The parts of the game scene the manager builds on: the leader, the follow camera aimed at it,
  // the real camera with its brain, and a presenter that never starts (its hooks are all we need).
  void Build() {
    built_.Leader = GameObject::Create("Leader");
    built_.Leader->GetTransform().SetPosition({0.f, 0.f, -6.f});
    auto* brainObj = GameObject::Create("Main Camera");
    camera_ = brainObj->AddComponent<Camera>();
    brain_ = brainObj->AddComponent<CameraBrain>();
    auto* vcam = GameObject::Create("PlayerCamera")->AddComponent<VirtualCamera>();
    vcam->Priority = 10;
    vcam->Follow = Ref<GameObject>(built_.Leader);
    vcam->LookAt = Ref<GameObject>(built_.Leader);
    built_.PlayerCamera = vcam;
    auto* sessionObj = GameObject::Create("InGamePresenter");
    sessionObj->SetActive(false);
    built_.Presenter = sessionObj->AddComponent<InGamePresenter>();
    manager_ = InstallCameraManager(built_);
  }

  // Parameters read through the registry's parameter service, as the game reads them.
  void UseParameters(const std::map<std::string, float>& values) {
    model_ = std::make_unique<ZnDataManagerModel>();
    int id = 1;
    for (const auto& [key, value] : values) {
      ParameterEntity row{};
      row.Id = id++;
      row.Keyword = key;
      row.Number = value;
      model_->ParameterList.push_back(row);
    }
    Service::Slots().Param = std::make_shared<ParameterService>(*model_);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) MainLoop::Get().RunFrame();
  }
  // Runs whole frames until `seconds` of game time have passed since the test's clock started.
  void RunUntil(double seconds) {
    while (Time::TimeSinceStart() + 1e-6 < seconds) MainLoop::Get().RunFrame();
  }
  std::map<CT, int> Priorities() const {
    std::map<CT, int> p;
    for (CT t : {CT::Player, CT::Upgrade, CT::Nest, CT::Map, CT::Exchange})
      p[t] = manager_->CameraOf(t)->Priority;
    return p;
  }
  static bool IsWhole(float v) { return std::fabs(v - std::round(v)) < 1e-6f; }

  InGameScene::Built built_;
  Camera* camera_ = nullptr;
  CameraBrain* brain_ = nullptr;
  CameraManager* manager_ = nullptr;
  std::unique_ptr<ZnDataManagerModel> model_;
};

TEST_F(CameraManagerTest, EachRequestMakesOnlyItsCameraLiveAndNoneChangesNothing) {
  Build();
  Frames(1);
  struct Case {
    CT request;
    CT live;  // the camera that must be live afterwards
  };
  const std::vector<Case> cases = {
      {CT::Player, CT::Player},     {CT::Upgrade, CT::Upgrade}, {CT::None, CT::Upgrade},
      {CT::Nest, CT::Nest},         {CT::Map, CT::Map},         {CT::None, CT::Map},
      {CT::Exchange, CT::Exchange}, {CT::Player, CT::Player},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.request));
    manager_->ShowCamera(c.request);
    EXPECT_EQ(manager_->CameraType, c.request);  // the last request is recorded, None included
    for (const auto& [type, priority] : Priorities())
      EXPECT_EQ(priority, type == c.live ? CameraManager::kLivePriority : CameraManager::kStandbyPriority)
          << static_cast<int>(type);
    Frames(1);
    EXPECT_EQ(brain_->LiveCamera(), manager_->CameraOf(c.live));
  }
}

TEST_F(CameraManagerTest, TheStageOpensOnTheNestAndABlendEndsOnTheLeaderCamera) {
  Build();
  Frames(1);
  EXPECT_EQ(manager_->CameraType, CT::Nest);
  EXPECT_EQ(brain_->LiveCamera(), manager_->CameraOf(CT::Nest));
  // The first camera is shown at once, not blended from the origin.
  EXPECT_FALSE(brain_->IsBlending());

  manager_->ShowCamera(CT::Player);
  Frames(2);
  EXPECT_TRUE(brain_->IsBlending());
  Frames(static_cast<int>(std::ceil(kCameraBlendTime * 30.f)) + 2);
  EXPECT_FALSE(brain_->IsBlending());
  const Vector3 shown = camera_->GetTransform().Position();
  const Vector3 wanted = manager_->CameraOf(CT::Player)->GetTransform().Position();
  EXPECT_NEAR(glm::length(shown - wanted), 0.f, 1e-4f);
}

TEST_F(CameraManagerTest, TheLeaderCameraDropsItsLookAtOneFrameAfterSetUpAndKeepsItsAngle) {
  Build();
  VirtualCamera* player = manager_->CameraOf(CT::Player);
  Frames(1);
  // The first frame aims it at the leader.
  ASSERT_NE(player->LookAt.Get(), nullptr);
  const Quaternion aimed = player->GetTransform().Rotation();
  Frames(1);
  EXPECT_EQ(player->LookAt.Get(), nullptr);
  // The nest camera keeps aiming.
  EXPECT_NE(manager_->CameraOf(CT::Nest)->LookAt.Get(), nullptr);

  // Walking sideways moves the camera with the leader but never turns it.
  built_.Leader->GetTransform().SetPosition({6.f, 0.f, 4.f});
  Frames(60);
  const Quaternion now = player->GetTransform().Rotation();
  EXPECT_NEAR(std::fabs(glm::dot(aimed, now)), 1.f, 1e-5f);
  const Vector3 offset = player->GetTransform().Position() - built_.Leader->GetTransform().Position();
  EXPECT_NEAR(glm::length(offset - player->FollowOffset), 0.f, 0.05f);
}

TEST_F(CameraManagerTest, OffsetsAndDampingComeFromTheMasterParameters) {
  UseParameters({{"camera_follow_offset_x", 1.f},
                 {"camera_follow_offset_y", 12.f},
                 {"camera_follow_offset_z", -11.f},
                 {"camera_follow_player_speed", 0.75f},
                 {"camera_tracked_object_offset", 2.f},
                 {"nest_camera_follow_offset_x", -1.f},
                 {"nest_camera_follow_offset_y", 9.f},
                 {"nest_camera_follow_offset_z", -8.f},
                 {"nest_camera_tracked_object_offset", 1.5f}});
  Build();
  VirtualCamera* player = manager_->CameraOf(CT::Player);
  VirtualCamera* nest = manager_->CameraOf(CT::Nest);
  EXPECT_EQ(player->FollowOffset, Vector3(1.f, 12.f, -11.f));
  EXPECT_EQ(player->Damping, Vector3(0.75f, 0.75f, 0.75f));
  EXPECT_EQ(player->TrackedObjectOffset, Vector3(0.f, 2.f, 0.f));
  EXPECT_EQ(nest->FollowOffset, Vector3(-1.f, 9.f, -8.f));
  EXPECT_EQ(nest->TrackedObjectOffset, Vector3(0.f, 1.5f, 0.f));
}

TEST_F(CameraManagerTest, TheRewardPunchStartsAtSixtyWhateverTheLensAndReturnsThere) {
  Build();
  Frames(1);
  VirtualCamera* player = manager_->CameraOf(CT::Player);
  player->FieldOfView = 45.f;
  const double start = Time::TimeSinceStart();
  manager_->ShowZoom();
  EXPECT_FLOAT_EQ(player->FieldOfView, 60.f);
  float lowest = 60.f;
  while (Time::TimeSinceStart() < start + 0.6) {
    Frames(1);
    EXPECT_TRUE(IsWhole(player->FieldOfView)) << player->FieldOfView;
    EXPECT_GE(player->FieldOfView, 50.f);
    EXPECT_LE(player->FieldOfView, 60.f);
    lowest = std::min(lowest, player->FieldOfView);
  }
  EXPECT_FLOAT_EQ(lowest, 50.f);
  EXPECT_FLOAT_EQ(player->FieldOfView, 60.f);
}

// The second punch comes while the first zooms in, at its turn, or while it zooms out; each time the
// lens jumps back to 60, the first punch's end does not end the zoom, and the second ends last at 60.
TEST_F(CameraManagerTest, ASecondPunchWithinHalfASecondRestartsAtSixtyAndEndsLast) {
  for (double gap : {0.1, 0.25, 0.4}) {
    SCOPED_TRACE(gap);
    TearDown();
    SetUp();
    Build();
    Frames(1);
    VirtualCamera* player = manager_->CameraOf(CT::Player);
    const double start = Time::TimeSinceStart();
    manager_->ShowZoom();
    RunUntil(start + gap);
    EXPECT_LT(player->FieldOfView, 60.f);
    const double second = Time::TimeSinceStart();
    manager_->ShowZoom();
    EXPECT_FLOAT_EQ(player->FieldOfView, 60.f);
    // Just after the first punch would have ended, the second still holds the lens below 60.
    RunUntil(start + 0.5 + 1.0 / 30.0);
    EXPECT_LT(player->FieldOfView, 60.f);
    while (Time::TimeSinceStart() < second + 0.45) {
      Frames(1);
      EXPECT_TRUE(IsWhole(player->FieldOfView));
    }
    RunUntil(second + 0.55);
    EXPECT_FLOAT_EQ(player->FieldOfView, 60.f);
  }
}

TEST_F(CameraManagerTest, TheNestZoomHoldsWideDuringTheWaitThenNarrowsToSixty) {
  UseParameters({{"start_camera_zoom_in_wait_time", 0.3f}, {"start_camera_zoom_in_duration", 1.2f}});
  Build();
  VirtualCamera* nest = manager_->CameraOf(CT::Nest);
  const double start = Time::TimeSinceStart();
  manager_->ShowNestCameraZoom();
  EXPECT_FLOAT_EQ(nest->FieldOfView, 80.f);
  RunUntil(start + 0.25);
  EXPECT_FLOAT_EQ(nest->FieldOfView, 80.f);
  float last = 80.f;
  bool narrowed = false;
  while (Time::TimeSinceStart() < start + 1.45) {
    Frames(1);
    EXPECT_TRUE(IsWhole(nest->FieldOfView));
    EXPECT_LE(nest->FieldOfView, last);
    narrowed = narrowed || nest->FieldOfView < 80.f;
    last = nest->FieldOfView;
  }
  EXPECT_TRUE(narrowed);
  RunUntil(start + 1.6);
  EXPECT_FLOAT_EQ(nest->FieldOfView, 60.f);
  // The brain shows it: the nest camera is live through the zoom.
  EXPECT_FLOAT_EQ(camera_->FieldOfView, 60.f);
}

TEST_F(CameraManagerTest, TheLeaderAndSessionHooksReachTheLiveScenesManager) {
  Build();
  Frames(1);
  ASSERT_TRUE(CharacterHooks::ShowCamera);
  CharacterHooks::ShowCamera(CT::Upgrade);
  EXPECT_EQ(manager_->CameraType, CT::Upgrade);
  EXPECT_EQ(manager_->CameraOf(CT::Upgrade)->Priority, CameraManager::kLivePriority);

  ASSERT_TRUE(built_.Presenter->ShowZoomHook);
  ASSERT_TRUE(built_.Presenter->ShowNestCameraZoomHook);
  manager_->CameraOf(CT::Player)->FieldOfView = 40.f;
  built_.Presenter->ShowZoomHook();
  EXPECT_FLOAT_EQ(manager_->CameraOf(CT::Player)->FieldOfView, 60.f);
  built_.Presenter->ShowNestCameraZoomHook();
  EXPECT_FLOAT_EQ(manager_->CameraOf(CT::Nest)->FieldOfView, 80.f);

  // Once the scene is gone the hook finds no manager and does nothing.
  World::Get().Reset();
  CharacterHooks::ShowCamera(CT::Map);
}

}  // namespace
}  // namespace af
