// Transforms: world values composed through parents, the cached matrices, reparenting, the axes and
// the Euler-angle convention.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/CoreTestSupport.h"

namespace af::test {
namespace {

constexpr float kEps = 1e-4f;

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, kEps) << what;
  EXPECT_NEAR(actual.y, expected.y, kEps) << what;
  EXPECT_NEAR(actual.z, expected.z, kEps) << what;
}

// Same rotation: q and -q are the same turn.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b, const char* what) {
  EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.f, kEps) << what;
}

// Angles in degrees, equal up to whole turns; each read-back component must also lie in [0, 360).
void ExpectSameAngles(const Vector3& actual, const Vector3& expected, const char* what) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(actual[i], 0.f) << what;
    EXPECT_LT(actual[i], 360.f) << what;
    const float d = std::fmod(std::abs(actual[i] - expected[i]), 360.f);
    EXPECT_LT(std::min(d, 360.f - d), 1e-3f) << what << " component " << i << ": " << actual[i];
  }
}

Quaternion AboutY(float degrees) {
  return glm::angleAxis(glm::radians(degrees), Vector3(0, 1, 0));
}

class TransformTest : public CoreTest {};

TEST_F(TransformTest, WorldValuesComposeParentPositionRotationAndScale) {
  auto* parent = GameObject::Create("parent");
  auto& p = parent->GetTransform();
  p.SetLocalPosition({10, 0, 0});
  p.SetLocalRotation(AboutY(90));
  p.SetLocalScale({2, 2, 2});
  auto& c = GameObject::Create("child", &p)->GetTransform();
  c.SetLocalPosition({1, 0, 0});
  c.SetLocalRotation(AboutY(90));
  c.SetLocalScale({1, 0.5f, 3});

  // A quarter turn about +y takes +x to -z; the parent's scale doubles the offset.
  ExpectNear(c.Position(), {10, 0, -2}, "position");
  ExpectSameRotation(c.Rotation(), AboutY(180), "rotation");
  ExpectNear(c.LossyScale(), {2, 1, 6}, "lossy scale");
  ExpectNear(c.TransformDirection({0, 0, 1}), {0, 0, -1}, "directions ignore scale");
  ExpectNear(c.TransformVector({1, 0, 0}), {-2, 0, 0}, "vectors take rotation and scale");

  const Vector3 local(0.3f, -1.2f, 4.f);
  ExpectNear(c.InverseTransformPoint(c.TransformPoint(local)), local, "point round trip");
  ExpectNear(c.InverseTransformDirection(c.TransformDirection(local)), local, "direction round trip");

  // Setting the world position of a child goes through the parent's inverse.
  c.SetPosition({0, 5, 0});
  ExpectNear(c.Position(), {0, 5, 0}, "world position set");
  ExpectNear(c.LocalPosition(), {0, 2.5f, -5}, "its local position");
  c.SetRotation(AboutY(45));
  ExpectSameRotation(c.Rotation(), AboutY(45), "world rotation set");
  ExpectSameRotation(c.LocalRotation(), AboutY(-45), "its local rotation");
}

TEST_F(TransformTest, CachedWorldMatricesFollowChangesAnywhereUpTheTree) {
  // A chain deep enough that a stale cache at any level would show.
  std::vector<Transform*> chain;
  chain.push_back(&GameObject::Create("t0")->GetTransform());
  for (int i = 1; i < 40; ++i) {
    chain.push_back(&GameObject::Create("t" + std::to_string(i), chain.back())->GetTransform());
    chain.back()->SetLocalPosition({1, 0, 0});
  }
  Transform& leaf = *chain.back();
  ExpectNear(leaf.Position(), {39, 0, 0}, "initial");

  chain[0]->SetLocalPosition({0, 7, 0});
  ExpectNear(leaf.Position(), {39, 7, 0}, "root moved");
  ExpectNear(chain[20]->Position(), {20, 7, 0}, "middle read after the leaf");

  chain[20]->SetLocalRotation(AboutY(90));
  ExpectNear(leaf.Position(), {20, 7, -19}, "middle turned");
  chain[10]->SetLocalScale({2, 2, 2});
  ExpectNear(leaf.Position(), {30, 7, -38}, "lower level scaled after a read of the leaf");
  ExpectNear(chain[15]->Position(), {20, 7, 0}, "between the two changes");
}

TEST_F(TransformTest, ReparentingKeepsWorldOrLocalValuesAsAsked) {
  struct Case {
    bool worldPositionStays;
    Vector3 expectedWorld;
    Vector3 expectedLocal;
  } cases[] = {
      {true, {1, 2, 3}, {-4, 2, 3}},
      {false, {6, 2, 3}, {1, 2, 3}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.worldPositionStays ? "world stays" : "local stays");
    World::Get().Reset();
    auto& parent = GameObject::Create("parent")->GetTransform();
    parent.SetLocalPosition({5, 0, 0});
    auto& t = GameObject::Create("t")->GetTransform();
    t.SetLocalPosition({1, 2, 3});
    t.SetParent(&parent, k.worldPositionStays);
    EXPECT_EQ(t.Parent(), &parent);
    EXPECT_EQ(parent.ChildCount(), 1);
    EXPECT_EQ(parent.GetChild(0), &t);
    ExpectNear(t.Position(), k.expectedWorld, "world");
    ExpectNear(t.LocalPosition(), k.expectedLocal, "local");
  }
}

TEST_F(TransformTest, AParentInsideTheObjectsOwnSubtreeIsRefused) {
  auto& a = GameObject::Create("a")->GetTransform();
  auto& b = GameObject::Create("b", &a)->GetTransform();
  auto& c = GameObject::Create("c", &b)->GetTransform();
  a.SetParent(&c);
  EXPECT_EQ(a.Parent(), nullptr);
  EXPECT_EQ(c.Parent(), &b);
  a.SetParent(&a);
  EXPECT_EQ(a.Parent(), nullptr);
  EXPECT_TRUE(Logged("SetParent refused"));
  // Moving a subtree elsewhere detaches it from its old parent.
  c.SetParent(&a);
  EXPECT_EQ(b.ChildCount(), 0);
  EXPECT_EQ(a.ChildCount(), 2);
  EXPECT_EQ(c.GetSiblingIndex(), 1);
}

TEST_F(TransformTest, AxesKeepForwardOnPlusZAndLookAtTurnsTowardThePoint) {
  auto& t = GameObject::Create("ant")->GetTransform();
  ExpectNear(t.Forward(), {0, 0, 1}, "forward");
  ExpectNear(t.Up(), {0, 1, 0}, "up");
  ExpectNear(t.Right(), {1, 0, 0}, "right");

  // The nest sits at -z: an ant at the origin looking at it faces -z with its head up.
  t.LookAt({0, 0, -10});
  ExpectNear(t.Forward(), {0, 0, -1}, "facing the nest");
  ExpectNear(t.Up(), {0, 1, 0}, "head up");

  t.SetPosition({1, 1, 1});
  t.LookAt({4, 5, 1});
  ExpectNear(t.Forward(), {0.6f, 0.8f, 0}, "diagonal");
  EXPECT_GT(t.Up().y, 0.f);

  // Straight up has no plane to turn in; the result is still a proper rotation.
  t.LookAt({1, 9, 1});
  ExpectNear(t.Forward(), {0, 1, 0}, "straight up");
  EXPECT_NEAR(glm::length(t.Rotation()), 1.f, kEps);
}

TEST_F(TransformTest, EulerAnglesApplyRollThenPitchThenYawAndReadBackInZeroTo360) {
  struct Case {
    Vector3 set;
    Vector3 readBack;
  } cases[] = {
      {{30, 60, 10}, {30, 60, 10}},
      {{0, -90, 0}, {0, 270, 0}},
      {{-20, 400, 0}, {340, 40, 0}},
      {{0, 0, 0}, {0, 0, 0}},
  };
  auto& t = GameObject::Create("t")->GetTransform();
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.set.x << "," << k.set.y << "," << k.set.z);
    t.SetEulerAngles(k.set);
    const Vector3 r = glm::radians(k.set);
    const Quaternion expected = glm::angleAxis(r.y, Vector3(0, 1, 0)) *
                                glm::angleAxis(r.x, Vector3(1, 0, 0)) * glm::angleAxis(r.z, Vector3(0, 0, 1));
    ExpectSameRotation(t.Rotation(), expected, "rotation");
    ExpectSameAngles(t.EulerAngles(), k.readBack, "read back");
  }
  // A pitch of +90 looks down, a yaw of +90 looks along +x, as the content expects.
  t.SetEulerAngles({90, 0, 0});
  ExpectNear(t.Forward(), {0, -1, 0}, "pitch");
  t.SetEulerAngles({0, 90, 0});
  ExpectNear(t.Forward(), {1, 0, 0}, "yaw");

  // Local angles are relative to the parent.
  auto& child = GameObject::Create("child", &t)->GetTransform();
  child.SetLocalEulerAngles({0, 90, 0});
  ExpectSameAngles(child.EulerAngles(), {0, 180, 0}, "child world angles");
  ExpectSameAngles(child.LocalEulerAngles(), {0, 90, 0}, "child local angles");
}

}  // namespace
}  // namespace af::test
