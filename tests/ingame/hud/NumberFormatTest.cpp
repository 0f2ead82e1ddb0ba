// Short numbers for the HUD and the fill of its bars: the cut (never rounded up) thousands, and a
// fill that stays in [0, 1] whatever the count and the maximum.
#include "ingame/hud/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ingame/hud/BarFill.h"

namespace af {
namespace {

TEST(NumberFormat, ShortTextsCutToOneDecimalBelowAHundredUnits) {
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0"},         {7, "7"},          {999, "999"},       {1000, "1K"},         {1049, "1K"},
      {1250, "1.2K"},   {1299, "1.2K"},    {12345, "12.3K"},   {99999, "99.9K"},     {100000, "100K"},
      {999999, "999K"},  // cut, so the counter never shows "1000K" or more than the wallet holds
      {1000000, "1M"},  {3456789, "3.4M"}, {1000000000, "1B"}, {2147483647, "2.1B"}, {5000000000000, "5T"},
      {-1250, "-1.2K"}, {-5, "-5"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(NumberFormat::Short(value), text) << value;
}

TEST(NumberFormat, TheExtremesStillGiveAText) {
  EXPECT_FALSE(NumberFormat::Short(std::numeric_limits<int64_t>::max()).empty());
  EXPECT_EQ(NumberFormat::Short(std::numeric_limits<int64_t>::min()).front(), '-');
}

TEST(BarFill, StaysWithinZeroAndOneAndNeverDividesByAZeroMaximum) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double count, max;
    float fill;
  };
  const Case cases[] = {
      {0, 10, 0.f},
      {5, 10, 0.5f},
      {10, 10, 1.f},
      {25, 10, 1.f},  // a load past the capacity
                      // (InfinityCapacity just ended)
      {-3, 10, 0.f},
      {0, 0, 0.f},
      {4, 0, 1.f},  // counted against nothing: full, not a division by 0
      {4, -5, 1.f},
      {nan, 10, 0.f},
      {5, nan, 0.f},
      {inf, 10, 0.f},
      {5, inf, 0.f},
      {30, 1e9, 3e-8f},
  };
  for (const auto& c : cases) {
    const float fill = BarFill::Fraction(c.count, c.max);
    EXPECT_FALSE(std::isnan(fill)) << c.count << "/" << c.max;
    EXPECT_NEAR(fill, c.fill, 1e-6f) << c.count << "/" << c.max;
  }
}

}  // namespace
}  // namespace af
