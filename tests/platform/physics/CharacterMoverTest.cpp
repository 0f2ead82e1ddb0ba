// The character mover: standing on the ground plane and on solid volumes, sliding along walls,
// never crossing the plane or a thin wall, and ignoring triggers and its own object's colliders.
#include "platform/physics/CharacterMover.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/physics/PhysicsTestSupport.h"

namespace af::test {
namespace {

// The leader's gravity, as the running states apply it each frame.
constexpr float kDt = 1.f / 30.f;
constexpr float kGravityStep = 9.8f * kDt;

class CharacterMoverTest : public PhysicsTest {
 protected:
  // A capsule of radius 0.5 and height 2 whose bottom is at the object's position.
  CharacterMover* Mover(const Vector3& position) {
    auto* mover = Object("leader", position)->AddComponent<CharacterMover>();
    mover->Radius = 0.5f;
    mover->Height = 2.f;
    mover->Center = {0, 1, 0};
    return mover;
  }
  static Vector3 At(CharacterMover* m) { return m->GetTransform().Position(); }
  static void Walk(CharacterMover* m, const Vector3& perFrame, int frames) {
    for (int i = 0; i < frames; ++i) m->Move(perFrame + Vector3(0, -kGravityStep, 0));
  }
};

TEST_F(CharacterMoverTest, FallsOntoTheGroundPlaneAndStandsThere) {
  auto* mover = Mover({0, 3, 0});
  mover->Move({0, -kGravityStep, 0});
  EXPECT_FALSE(mover->IsGrounded());
  Walk(mover, Vector3(0.f), 30);
  EXPECT_TRUE(mover->IsGrounded());
  EXPECT_NEAR(At(mover).y, 0.f, 1e-4f);
  // Walking on the plane keeps it grounded and on the plane.
  Walk(mover, {0.15f, 0, 0.05f}, 20);
  EXPECT_TRUE(mover->IsGrounded());
  EXPECT_NEAR(At(mover).y, 0.f, 1e-4f);
  EXPECT_NEAR(At(mover).x, 3.f, 1e-3f);
}

TEST_F(CharacterMoverTest, NeverEndsBelowTheGroundPlane) {
  auto* mover = Mover({0, 0.5f, 0});
  mover->Move({0, -1000.f, 0});
  EXPECT_NEAR(At(mover).y, 0.f, 1e-4f);
  EXPECT_TRUE(mover->IsGrounded());

  Physics::SetGroundHeight(2.f);
  mover->Move({0, -kGravityStep, 0});
  EXPECT_NEAR(At(mover).y, 2.f, 1e-4f);
  EXPECT_TRUE(mover->IsGrounded());
}

TEST_F(CharacterMoverTest, SlidesAlongAWall) {
  // A wall whose face is at x = 2.
  Box("wall", {2.5f, 1, 0}, {1, 2, 10});
  auto* mover = Mover({0, 0, 0});
  Walk(mover, {0.1f, 0, 0.1f}, 40);  // 4 units along x and z, diagonally into the wall
  const Vector3 p = At(mover);
  EXPECT_NEAR(p.x, 1.5f, 0.01f);
  EXPECT_NEAR(p.z, 4.f, 0.01f);
  EXPECT_NEAR(p.y, 0.f, 1e-3f);
  EXPECT_TRUE(mover->IsGrounded());
}

TEST_F(CharacterMoverTest, StopsInACorner) {
  Box("wallX", {2.5f, 1, 0}, {1, 2, 10});
  Box("wallZ", {0, 1, 2.5f}, {10, 2, 1});
  auto* mover = Mover({0, 0, 0});
  Walk(mover, {0.1f, 0, 0.1f}, 40);
  EXPECT_NEAR(At(mover).x, 1.5f, 0.01f);
  EXPECT_NEAR(At(mover).z, 1.5f, 0.01f);
}

TEST_F(CharacterMoverTest, StandsOnABoxTopAndFallsOffItsEdge) {
  // A crate whose top is at y = 1, spanning x and z from -1 to 1.
  Box("crate", {0, 0.5f, 0}, {2, 1, 2});
  auto* mover = Mover({0, 3, 0});
  Walk(mover, Vector3(0.f), 30);
  EXPECT_NEAR(At(mover).y, 1.f, 0.01f);
  EXPECT_TRUE(mover->IsGrounded());
  Walk(mover, {0.02f, 0, 0}, 10);
  EXPECT_TRUE(mover->IsGrounded());
  EXPECT_NEAR(At(mover).y, 1.f, 0.01f);

  Walk(mover, {0.1f, 0, 0}, 30);
  EXPECT_GT(At(mover).x, 2.f);
  EXPECT_NEAR(At(mover).y, 0.f, 1e-3f);
  EXPECT_TRUE(mover->IsGrounded());
}

TEST_F(CharacterMoverTest, DoesNotCrossAThinWallInOneLongMove) {
  Box("pane", {3, 1, 0}, {0.05f, 2, 4});
  auto* mover = Mover({0, 0, 0});
  mover->Move({10, 0, 0});
  EXPECT_NEAR(At(mover).x, 3.f - 0.025f - 0.5f, 0.01f);
}

TEST_F(CharacterMoverTest, TriggersAndItsOwnCollidersDoNotBlock) {
  Box("area", {2, 1, 0}, {1, 2, 4}, true);
  auto* mover = Mover({0, 0, 0});
  // A solid box on the leader itself and one on a child (its truck) move with it.
  mover->GetGameObject().AddComponent<BoxCollider>()->Size = {1, 1, 1};
  auto* truck = Object("truck", {0, 0.5f, -1}, &mover->GetTransform());
  truck->AddComponent<BoxCollider>();
  Walk(mover, {0.2f, 0, 0}, 20);
  EXPECT_NEAR(At(mover).x, 4.f, 1e-3f);
}

TEST_F(CharacterMoverTest, IsPushedOutOfAPropThatMovedOntoIt) {
  auto* mover = Mover({0, 0, 0});
  auto* prop = Box("prop", {0.8f, 1, 0}, {1, 2, 1});  // face at x = 0.3, inside the capsule
  mover->Move(Vector3(0.f));
  EXPECT_NEAR(At(mover).x, -0.2f, 0.01f);
  (void)prop;
}

TEST_F(CharacterMoverTest, IgnoresAnInvalidDisplacement) {
  auto* mover = Mover({1, 0, 2});
  mover->Move({std::numeric_limits<float>::quiet_NaN(), 0, 0});
  mover->Move({0, std::numeric_limits<float>::infinity(), 0});
  EXPECT_EQ(At(mover), Vector3(1, 0, 2));
}

TEST_F(CharacterMoverTest, FollowsATweenedPositionBetweenMoves) {
  auto* mover = Mover({0, 0, 0});
  mover->Move({0, -kGravityStep, 0});
  mover->GetTransform().SetPosition({7.17f, 0.08f, -14.04f});
  mover->Move({0.1f, 0, 0});
  EXPECT_NEAR(At(mover).x, 7.27f, 1e-4f);
  EXPECT_NEAR(At(mover).z, -14.04f, 1e-4f);
}

}  // namespace
}  // namespace af::test
