// Framing the play: at each window shape the leader camera stands back just far enough for the
// leader, a wide crowd and the next food to fall in the part of the picture the HUD leaves free, and
// comes no closer than the master offset; and a prop's solid volume is found in the camera's way
// exactly when it crosses the line to the leader.
#include "ingame/camera/CameraFraming.h"

#include <gtest/gtest.h>

#include <vector>

#include "ingame/camera/OccluderFade.h"
#include "platform/core/CoreTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace af::test {
namespace {

// The leader camera as the game sets it up: the master offset, turned once to aim just above the
// leader.
Quaternion AimFrom(const Vector3& offset) {
  Transform* t = &GameObject::Create("Aim")->GetTransform();
  t->SetPosition(offset);
  t->LookAt(Vector3(0.f, 1.f, 0.f));
  return t->Rotation();
}

bool AllInside(const std::vector<Vector3>& points, const Vector3& eye, const Quaternion& rotation,
               float aspect, const CameraFraming::SafeBox& box) {
  for (const Vector3& p : points) {
    Vector2 ndc;
    if (!CameraFraming::Project(p, eye, rotation, 60.f, aspect, ndc)) return false;
    if (ndc.x < box.left - 1e-3f || ndc.x > box.right + 1e-3f || ndc.y < box.bottom - 1e-3f ||
        ndc.y > box.top + 1e-3f)
      return false;
  }
  return true;
}

class CameraFramingTest : public CoreTest {};

TEST_F(CameraFramingTest, EveryWindowShapeShowsTheLeaderTheCrowdAndTheNextFood) {
  const Vector3 offset(0.f, 13.f, -10.f);
  const Quaternion rotation = AimFrom(offset);
  const CameraFraming::SafeBox box;
  // A crowd of 4.5 units round the leader at (0, 0, 0), its cart behind, a food ahead and aside.
  std::vector<Vector3> play{{0.f, 0.f, 0.f}, {0.f, 1.6f, 0.f}, {0.f, 0.f, -2.7f}};
  for (int i = 0; i < 12; ++i) {
    const float a = glm::radians(30.f * static_cast<float>(i));
    play.push_back(Vector3(4.5f * std::sin(a), 0.f, 4.5f * std::cos(a)));
  }
  play.push_back({6.f, 0.f, 6.f});
  play.push_back({6.f, 1.f, 6.f});
  const struct {
    int width, height;
  } windows[] = {{540, 960}, {720, 1280}, {1080, 1920}, {1280, 720}, {1920, 1080}};
  for (const auto& w : windows) {
    const float aspect = static_cast<float>(w.width) / static_cast<float>(w.height);
    const float zoom = CameraFraming::ZoomToFit(play, Vector3(0.f), offset, rotation, 60.f, aspect, box,
                                                CameraFraming::kMaxZoom);
    EXPECT_GE(zoom, 1.f) << w.width << "x" << w.height;
    EXPECT_LT(zoom, CameraFraming::kMaxZoom)
        << w.width << "x" << w.height << ": the play fits before the limit";
    EXPECT_TRUE(AllInside(play, zoom * offset, rotation, aspect, box)) << w.width << "x" << w.height;
    // Just any closer and something would be cut off: it stands back no further than needed.
    if (zoom > 1.f)
      EXPECT_FALSE(AllInside(play, (zoom - 0.02f) * offset, rotation, aspect, box))
          << w.width << "x" << w.height;
  }
  // A leader alone needs no standing back; the camera never comes nearer than the offset.
  const std::vector<Vector3> alone{{0.f, 0.f, 0.f}, {0.f, 1.6f, 0.f}};
  EXPECT_FLOAT_EQ(CameraFraming::ZoomToFit(alone, Vector3(0.f), offset, rotation, 60.f, 0.5625f, box, 1.65f),
                  1.f);
  // What cannot be shown even from the furthest gets the furthest, never more.
  const std::vector<Vector3> far{{0.f, 0.f, 0.f}, {40.f, 0.f, 0.f}};
  EXPECT_FLOAT_EQ(CameraFraming::ZoomToFit(far, Vector3(0.f), offset, rotation, 60.f, 0.5625f, box, 1.65f),
                  1.65f);
}

TEST_F(CameraFramingTest, APropIsInTheWayExactlyWhenItsVolumeCrossesTheLine) {
  // A house 4 wide, 3 high and 3 deep, turned a quarter round, its centre 3 on the camera's side of
  // the leader.
  auto* house = GameObject::Create("House");
  house->GetTransform().SetPosition({0.f, 0.f, -3.f});
  house->GetTransform().SetRotation(glm::angleAxis(glm::radians(90.f), Vector3(0.f, 1.f, 0.f)));
  auto* box = house->AddComponent<BoxCollider>();
  box->Size = {4.f, 3.f, 3.f};
  box->Center = {0.f, 1.5f, 0.f};
  const Vector3 leader(0.f, 0.8f, 0.f);
  const struct {
    const char* name;
    Vector3 eye;
    bool inTheWay;
  } cases[] = {{"low, behind the house", {0.f, 2.f, -10.f}, true},
               {"high above it", {0.f, 30.f, -6.f}, false},
               {"off to the side, level with the leader", {8.f, 2.f, 3.f}, false},
               {"on the leader's other side", {0.f, 2.f, 10.f}, false}};
  for (const auto& c : cases) EXPECT_EQ(OccluderFade::Crosses(*box, c.eye, leader), c.inTheWay) << c.name;
}

}  // namespace
}  // namespace af::test
