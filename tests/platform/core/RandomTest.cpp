#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Random.h"

namespace af {
namespace {

TEST(Random, IntRangeIncludesBothEndsInEitherOrder) {
  Random rng(42);
  std::set<int> seen, swapped;
  for (int i = 0; i < 300; ++i) {
    const int v = rng.Range(1, 3);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 3);
    seen.insert(v);
    swapped.insert(rng.Range(3, 1));
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(swapped, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(rng.Range(7, 7), 7);
}

TEST(Random, IntRangeSpanningTheWholeTypeDoesNotOverflow) {
  Random rng(7);
  const int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  bool negative = false, positive = false;
  for (int i = 0; i < 64; ++i) {
    const int v = rng.Range(lo, hi);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(Random, FloatRangeIsClosed) {
  // Each end comes out once in 2^24 + 1 draws, too rarely to wait for; these seeds were found to
  // reach them early. A half-open mapping (or any change to the mapping) misses them.
  auto drawsExactly = [](uint64_t seed, int draws, float a, float b, float wanted) {
    Random rng(seed);
    for (int i = 0; i < draws; ++i) {
      if (rng.Range(a, b) == wanted) return true;
    }
    return false;
  };
  EXPECT_TRUE(drawsExactly(44802, 62, 2.f, 5.f, 5.f));
  EXPECT_TRUE(drawsExactly(36761, 146, 2.f, 5.f, 2.f));
  EXPECT_TRUE(drawsExactly(44802, 62, 0.f, 1.f, 1.f)) << "Value() and Range(0, 1) reach 1 too";

  Random rng(1);
  // Over a wide range the draws stay inside and spread evenly.
  double sum = 0;
  float mn = 10, mx = -10;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    const float v = rng.Range(-2.f, 6.f);
    sum += v;
    mn = std::min(mn, v);
    mx = std::max(mx, v);
  }
  EXPECT_GE(mn, -2.f);
  EXPECT_LE(mx, 6.f);
  EXPECT_NEAR(sum / n, 2.0, 0.1);
  EXPECT_LT(mn, -1.99f);
  EXPECT_GT(mx, 5.99f);
}

TEST(Random, SameSeedSameDrawsAndReseedingTheDefaultRepeatsThem) {
  auto draws = [](Random& r) {
    std::vector<float> out;
    for (int i = 0; i < 16; ++i) {
      out.push_back(static_cast<float>(r.Range(0, 1000)));
      out.push_back(r.Value());
      out.push_back(r.InsideUnitSphere().y);
    }
    return out;
  };
  Random a(2024), b(2024), c(2025);
  const auto first = draws(a);
  EXPECT_EQ(first, draws(b));
  EXPECT_NE(first, draws(c));

  Random::InitState(99);
  const auto fromDefault = draws(Random::Default());
  Random::InitState(99);
  EXPECT_EQ(fromDefault, draws(Random::Default()));
  Random fresh(99);
  EXPECT_EQ(fromDefault, draws(fresh));
}

TEST(Random, FixedSeedGivesTheSameNumbersOnEveryMachine) {
  // mt19937_64's 10000th output from its default seed is fixed by the C++ standard; our mapping on
  // top is plain integer arithmetic, so seeded content (shake offsets, drops) repeats everywhere.
  Random rng(5489u);
  for (int i = 0; i < 9999; ++i) rng.NextU64();
  EXPECT_EQ(rng.NextU64(), 9981545732273789042ull);
}

TEST(Random, PointsStayInsideTheUnitBallAndDisc) {
  Random rng(3);
  for (int i = 0; i < 2000; ++i) {
    const Vector3 p = rng.InsideUnitSphere();
    ASSERT_LE(glm::dot(p, p), 1.f);
    const Vector2 q = rng.InsideUnitCircle();
    ASSERT_LE(glm::dot(q, q), 1.f);
    ASSERT_NEAR(glm::length(rng.OnUnitSphere()), 1.f, 1e-5f);
  }
}

TEST(Random, ChooseCanPickEveryItem) {
  Random rng(11);
  const std::vector<char> items{'a', 'b', 'c', 'd'};
  std::set<char> seen;
  for (int i = 0; i < 200; ++i) seen.insert(rng.Choose(items));
  EXPECT_EQ(seen.size(), items.size());
}

}  // namespace
}  // namespace af
