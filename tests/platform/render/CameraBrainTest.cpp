// Virtual cameras and the brain without drawing: which camera is live, how a follow camera closes
// in under damping, and how the real camera blends, including a blend cut short.
#include "platform/render/CameraBrain.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/CoreTestSupport.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"

namespace af {
namespace {

constexpr float kStep = 1.f / 30.f;

class CameraBrainTest : public test::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    GameObject* main = World::Get().CreateGameObject("Main Camera");
    camera_ = main->AddComponent<Camera>();
    brain_ = main->AddComponent<CameraBrain>();
  }
  VirtualCamera* AddVirtual(const char* name, int priority, const Vector3& at, float fov = 60.f) {
    GameObject* object = World::Get().CreateGameObject(name);
    object->GetTransform().SetPosition(at);
    auto* v = object->AddComponent<VirtualCamera>();
    v->Priority = priority;
    v->FieldOfView = fov;
    return v;
  }
  Vector3 CameraPosition() const { return camera_->GetTransform().Position(); }

  Camera* camera_ = nullptr;
  CameraBrain* brain_ = nullptr;
};

TEST_F(CameraBrainTest, HighestPriorityIsLiveAndTiesGoToTheLastActivated) {
  VirtualCamera* player = AddVirtual("Player", 10, Vector3(0.f, 5.f, 0.f));
  VirtualCamera* nest = AddVirtual("Nest", 0, Vector3(20.f, 5.f, 0.f));
  brain_->Step(kStep);
  EXPECT_EQ(brain_->LiveCamera(), player);
  // The very first live camera is shown at once.
  EXPECT_FALSE(brain_->IsBlending());
  EXPECT_EQ(CameraPosition(), Vector3(0.f, 5.f, 0.f));

  player->Priority = 0;
  nest->Priority = 10;
  brain_->Step(kStep);
  EXPECT_EQ(brain_->LiveCamera(), nest);
  EXPECT_TRUE(brain_->IsBlending());

  nest->Priority = 0;
  brain_->Step(kStep);
  EXPECT_EQ(brain_->LiveCamera(), nest);  // activated after the player camera
  player->SetEnabled(false);
  player->SetEnabled(true);
  brain_->Step(kStep);
  EXPECT_EQ(brain_->LiveCamera(), player);
  // A disabled camera is never live.
  player->SetEnabled(false);
  brain_->Step(kStep);
  EXPECT_EQ(brain_->LiveCamera(), nest);
}

TEST_F(CameraBrainTest, BlendIsHalfwayAtHalfTimeAndEndsOnTheTarget) {
  AddVirtual("A", 10, Vector3(0.f, 0.f, 0.f), 60.f);
  VirtualCamera* b = AddVirtual("B", 0, Vector3(10.f, 0.f, 0.f), 40.f);
  brain_->BlendTime = 0.6f;
  brain_->Step(kStep);
  b->Priority = 20;
  brain_->Step(kStep);  // the change: still at the start pose
  EXPECT_NEAR(CameraPosition().x, 0.f, 1e-4f);
  for (int i = 0; i < 9; ++i) brain_->Step(kStep);
  EXPECT_NEAR(brain_->BlendProgress(), 0.5f, 1e-3f);
  EXPECT_NEAR(CameraPosition().x, 5.f, 1e-2f);
  EXPECT_NEAR(camera_->FieldOfView, 50.f, 1e-2f);
  // Eased: slower at the ends than in the middle.
  const float middle = CameraPosition().x;
  brain_->Step(kStep);
  const float middleStep = CameraPosition().x - middle;
  for (int i = 0; i < 9; ++i) brain_->Step(kStep);
  EXPECT_FALSE(brain_->IsBlending());
  EXPECT_NEAR(CameraPosition().x, 10.f, 1e-4f);
  EXPECT_FLOAT_EQ(camera_->FieldOfView, 40.f);
  EXPECT_GT(middleStep, 10.f / 18.f);
}

TEST_F(CameraBrainTest, InterruptedBlendStartsFromWhereTheCameraIs) {
  VirtualCamera* a = AddVirtual("A", 10, Vector3(0.f));
  VirtualCamera* b = AddVirtual("B", 0, Vector3(10.f, 0.f, 0.f));
  brain_->Step(kStep);
  b->Priority = 20;
  for (int i = 0; i < 10; ++i) brain_->Step(kStep);
  const float midway = CameraPosition().x;
  ASSERT_GT(midway, 2.f);
  ASSERT_LT(midway, 8.f);
  // Back to A before B was reached: no jump, the camera turns back from where it stands.
  b->Priority = 0;
  (void)a;
  brain_->Step(kStep);
  EXPECT_NEAR(CameraPosition().x, midway, 1e-4f);
  for (int i = 0; i < 18; ++i) brain_->Step(kStep);
  EXPECT_NEAR(CameraPosition().x, 0.f, 1e-4f);
}

TEST_F(CameraBrainTest, FollowClosesInExponentiallyPerAxisAndLookAtAims) {
  GameObject* leader = World::Get().CreateGameObject("Leader");
  VirtualCamera* v = AddVirtual("Player", 10, Vector3(0.f));
  v->Follow = leader;
  v->LookAt = leader;
  v->FollowOffset = Vector3(0.f, 10.f, -10.f);
  v->TrackedObjectOffset = Vector3(0.f, 1.f, 0.f);
  v->Damping = Vector3(1.f, 0.f, 1.f);
  brain_->Step(kStep);
  // The first step snaps to the offset point.
  EXPECT_EQ(v->GetTransform().Position(), Vector3(0.f, 10.f, -10.f));
  leader->GetTransform().SetPosition(Vector3(4.f, 2.f, 0.f));
  brain_->Step(kStep);
  const Vector3 p = v->GetTransform().Position();
  // Undamped y is there at once; x has closed the share an exponential approach covers in 1/30 s.
  EXPECT_FLOAT_EQ(p.y, 12.f);
  const float share = 1.f - std::exp(-std::log(100.f) * kStep);
  EXPECT_NEAR(p.x, 4.f * share, 1e-4f);
  // About 99% of the way after the damping time, whatever the step.
  for (int i = 0; i < 29; ++i) brain_->Step(kStep);
  EXPECT_NEAR(v->GetTransform().Position().x, 4.f * 0.99f, 1e-3f);
  // Aimed at the point above the leader.
  const Vector3 aim = leader->GetTransform().Position() + Vector3(0.f, 1.f, 0.f);
  const Vector3 expected = glm::normalize(aim - v->GetTransform().Position());
  EXPECT_NEAR(glm::dot(v->GetTransform().Forward(), expected), 1.f, 1e-4f);

  // Look-at cleared: the camera follows and keeps its angle.
  const Quaternion kept = v->GetTransform().Rotation();
  v->LookAt.Reset();
  leader->GetTransform().SetPosition(Vector3(-5.f, 0.f, 3.f));
  for (int i = 0; i < 5; ++i) brain_->Step(kStep);
  EXPECT_NEAR(glm::dot(v->GetTransform().Rotation(), kept), 1.f, 1e-5f);
  // A follow target that is destroyed leaves the camera where it is.
  World::Get().DestroyImmediate(leader);
  const Vector3 stay = v->GetTransform().Position();
  brain_->Step(kStep);
  EXPECT_EQ(v->GetTransform().Position(), stay);
}

TEST_F(CameraBrainTest, RunsInLateUpdateAndTheLiveFieldOfViewReachesTheCamera) {
  VirtualCamera* v = AddVirtual("Player", 10, Vector3(1.f, 2.f, 3.f), 45.f);
  Frames(1);
  EXPECT_EQ(CameraPosition(), Vector3(1.f, 2.f, 3.f));
  EXPECT_FLOAT_EQ(camera_->FieldOfView, 45.f);
  // A tween on the virtual camera's field of view shows on the camera frame by frame.
  v->FieldOfView = 50.f;
  Frames(1);
  EXPECT_FLOAT_EQ(camera_->FieldOfView, 50.f);
}

}  // namespace
}  // namespace af
