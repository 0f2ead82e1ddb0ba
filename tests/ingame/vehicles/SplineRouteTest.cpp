/*
 * Checks a curve through control points that is read by a parameter u from 0 to 1, giving point,
 * velocity, direction, twist and length. The tests build a route on a fresh GameObject, set its
 * points and twists directly, and compare the answers with figures worked out from the control
 * points. No frames are run, since the route answers as soon as its points are set. Results are in
 * world space, so the route object's own transform counts too.
 */
#include "ingame/vehicles/SplineRoute.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/ProcessState.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace af {
namespace {

class SplineRouteTest : public ::testing::Test {
 protected:
  void SetUp() override { ProcessState::Reset(); }
  void TearDown() override { ProcessState::Reset(); }

  // The component belongs to its GameObject, so the reference holds only until the world is reset.
  SplineRoute& Route(std::vector<Vector3> points, std::vector<float> twists = {}) {
    auto* route = GameObject::Create("Route")->AddComponent<SplineRoute>();
    route->Points = std::move(points);
    route->Twists = std::move(twists);
    return *route;
  }
};

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(SplineRouteTest, PassesThroughEveryControlPointAtItsKnot) {
  const std::vector<Vector3> points{{0, 0, 0}, {0, 0, 1}, {2, 0, 11}, {2, 1, 12}, {-3, 0, 20}};
  SplineRoute& route = Route(points);
  ASSERT_EQ(route.SegmentCount(), 4);
  // u runs evenly over the centripetal knots: the square roots of the chord lengths.
  std::vector<float> knots{0.f};
  // The chords here are about 1, 10.2, 1 and 9.49 long, so the knots fall at 0, 1, 4.19, 5.19 and
  // 8.27. Divided by the last, the second point is expected at u 0.121 and the third at 0.507.
  for (size_t i = 1; i < points.size(); ++i)
    knots.push_back(knots.back() + std::sqrt(glm::length(points[i] - points[i - 1])));
  for (size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectNear(route.GetPoint(knots[i] / knots.back()), points[i], 1e-4f);
  }
}

TEST_F(SplineRouteTest, VelocityIsTheDerivativeOfThePointByU) {
  SplineRoute& route = Route({{0, 0, 0}, {0, 0, 1}, {2, 0, 11}, {2, 1, 12}, {-3, 0, 20}});
  const float h = 1e-3f;
  for (float u : {0.05f, 0.2f, 0.37f, 0.5f, 0.61f, 0.9f, 0.99f}) {
    SCOPED_TRACE(u);
    // A central difference needs both neighbours inside the route: the largest sample reaches
    // 0.991, so clamping at the ends can't distort it.
    const Vector3 numeric = (route.GetPoint(u + h) - route.GetPoint(u - h)) / (2.f * h);
    const Vector3 v = route.GetVelocity(u);
    // The tolerance is 2 % of the speed but at least 0.02, as the speed differs greatly between
    // short and long segments.
    ExpectNear(v, numeric, 0.02f * std::max(1.f, glm::length(v)));
    ExpectNear(route.GetDirection(u), glm::normalize(v), 1e-5f);
  }
}

TEST_F(SplineRouteTest, AStraightRouteIsAsLongAsItsEndsAreApartAndMovesEvenly) {
  SplineRoute& route = Route({{0, 0, 0}, {0, 0, 10}});
  EXPECT_NEAR(route.Length(), 10.f, 1e-3f);
  ExpectNear(route.GetPoint(0.5f), {0, 0, 5}, 1e-5f);
  // Velocity is per unit of u, not per second, so on one straight segment it equals the whole 10
  // units.
  ExpectNear(route.GetVelocity(0.3f), {0, 0, 10}, 1e-4f);
}

TEST_F(SplineRouteTest, UnevenSegmentsStretchTheVelocityButNeverTurnBack) {
  // Equal steps of u cover less ground on the short segment than on the long one: this is why a
  // rider must correct its speed by |v|. The curve still runs forward all the way.
  SplineRoute& route = Route({{0, 0, 0}, {0, 0, 1}, {0, 0, 11}});
  // The knots are 0, 1 and 1 + √10 = 4.16, so the short segment ends at u 0.24. The two samples
  // therefore lie on different segments.
  EXPECT_LT(glm::length(route.GetVelocity(0.1f)) * 2.f, glm::length(route.GetVelocity(0.75f)));
  float previous = route.GetPoint(0.f).z;
  for (int i = 1; i <= 200; ++i) {
    const float z = route.GetPoint(static_cast<float>(i) / 200.f).z;
    ASSERT_GE(z, previous) << "at step " << i;
    previous = z;
  }
  EXPECT_NEAR(route.Length(), 11.f, 0.01f);
}

TEST_F(SplineRouteTest, FollowsTheRouteObjectsPlaceInTheWorld) {
  SplineRoute& route = Route({{0, 0, 0}, {0, 0, 10}});
  route.GetTransform().SetPosition({5, 0, 0});
  route.GetTransform().SetEulerAngles({0, 90, 0});
  // Turned a quarter about y, local +z points along world +x.
  ExpectNear(route.GetPoint(1.f), {15, 0, 0}, 1e-4f);
  ExpectNear(route.GetDirection(0.5f), {1, 0, 0}, 1e-5f);
  EXPECT_NEAR(route.Length(), 10.f, 1e-3f);
}

TEST_F(SplineRouteTest, TwistBlendsBetweenThePointsAndMissingEntriesReadZero) {
  // Equal chords put the middle point at u 0.5. The third point has no twist entry and counts as
  // 0, so u 0.75 lies halfway from 90 back to 0, which is 45.
  SplineRoute& route = Route({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}}, {0.f, 90.f});
  EXPECT_FLOAT_EQ(route.GetTwist(0.f), 0.f);
  EXPECT_FLOAT_EQ(route.GetTwist(0.25f), 45.f);
  EXPECT_FLOAT_EQ(route.GetTwist(0.5f), 90.f);
  EXPECT_FLOAT_EQ(route.GetTwist(0.75f), 45.f);
  EXPECT_FLOAT_EQ(route.GetTwist(1.f), 0.f);
}

TEST_F(SplineRouteTest, ParametersOutsideTheRouteAreClampedToItsEnds) {
  SplineRoute& route = Route({{0, 0, 0}, {0, 0, 10}});
  ExpectNear(route.GetPoint(-1.f), {0, 0, 0}, 1e-6f);
  ExpectNear(route.GetPoint(7.f), {0, 0, 10}, 1e-6f);
  // NaN fails every ordinary comparison, so a plain range check could let it through; it has to
  // land on the start.
  ExpectNear(route.GetPoint(std::nanf("")), {0, 0, 0}, 1e-6f);
}

TEST_F(SplineRouteTest, DegenerateRoutesGiveFiniteAnswers) {
  struct Case {
    const char* name;
    std::vector<Vector3> points;
  };
  const std::vector<Case> cases{
      {"no point", {}}, {"one point", {{1, 2, 3}}}, {"coinciding", {{1, 0, 1}, {1, 0, 1}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous case's route, whose reference is out of use by now.
    World::Get().Reset();
    SplineRoute& route = Route(c.points);
    for (float u : {0.f, 0.5f, 1.f}) {
      const Vector3 p = route.GetPoint(u);
      const Vector3 d = route.GetDirection(u);
      EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
      // The velocity is zero on these routes and can't be normalised without giving NaN, so the
      // direction must come from a fallback of unit length.
      EXPECT_NEAR(glm::length(d), 1.f, 1e-5f);
      EXPECT_FLOAT_EQ(glm::length(route.GetVelocity(u)), 0.f);
    }
    EXPECT_FLOAT_EQ(route.Length(), 0.f);
  }
}

}  // namespace
}  // namespace af
