// Colour codes, version comparison, time-stamped addresses, the daily reset and sequence helpers.
#include "util/ZnUtil.h"

#include <gtest/gtest.h>

#include "base/ZnTimeUtil.h"
#include "platform/core/Random.h"
#include "util/LinqExt.h"

namespace af {
namespace {

TEST(ZnUtil, ColorCodes) {
  Color c = ZnUtil::GetColorFromCode("#23B7F5");
  EXPECT_FLOAT_EQ(c.r, 0x23 / 255.f);
  EXPECT_FLOAT_EQ(c.g, 0xB7 / 255.f);
  EXPECT_FLOAT_EQ(c.b, 0xF5 / 255.f);
  EXPECT_FLOAT_EQ(c.a, 1.f);
  // Eight digits carry alpha in the last pair: 0x80 is 128, and 128 / 255 is about 0.5.
  EXPECT_FLOAT_EQ(ZnUtil::GetColorFromCode("#F6222280").a, 0x80 / 255.f);
  // A code must be '#' and exactly six or eight hexadecimal digits; a missing '#', a trailing
  // space or seven digits all give transparent black instead of a partly read colour.
  for (const char* bad : {"", "red", "#12345", "#GGGGGG", "23B7F5", "#23B7F5 ", "#1234567"})
    EXPECT_EQ(ZnUtil::GetColorFromCode(bad), Color(0, 0, 0, 0)) << bad;
}

// True when the app is at or above the target. Parts compare as numbers, so 1.10.0 is above 1.3.0,
// though as text it would sort below. A target or app version that is no dotted number counts as
// reached, and so does the one-part target "10".
TEST(ZnUtil, AppVersionReachesTarget) {
  struct Case {
    const char* target;
    const char* app;
    bool unlocked;
  } cases[] = {
      {"1.3.0", "1.2.9", false},     {"1.3.0", "1.3.0", true},    {"1.3.0", "1.10.0", true},
      {"1.10.0", "1.9.9", false},    {"2.0.0", "1.99.99", false}, {"null", "0.0.1", true},
      {"", "0.0.1", true},           {"10", "1.0.0", true},       {"1.2", "1.2.0", true},
      {"1.2", "1.1.9", false},        // missing parts count as 0
      {"1.2.0-beta", "1.0.0", true},  // not numbers: never forces an update
      {"1.3.0", "dev-build", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ZnUtil::IsUnlockTargetAppVer(c.target, c.app), c.unlocked) << c.target << " vs " << c.app;
}

// A clock that stands still, so that exact seconds can be expected.
int64_t FixedClock() {
  return 1'700'000'000;
}

TEST(ZnUtil, TimeStampedAddressesAndTheDailyReset) {
  ZnTimeUtil::SetLocalClockForTests(FixedClock);
  ZnTimeUtil::SetDiffTimeFromServer(0);
  EXPECT_EQ(ZnUtil::GetTimeStampUrl("http://h/a.zip"), "http://h/a.zip?t=1700000000");
  // An address that already has a query gets '&' in place of a second '?'.
  EXPECT_EQ(ZnUtil::GetTimeStampUrl("http://h/a.zip?x=1"), "http://h/a.zip?x=1&t=1700000000");
  // 1,700,000,000 is 22:13:20 of its day: the next reset is tomorrow 04:00.
  const int64_t dayStart = 1'700'000'000 - 1'700'000'000 % 86400;
  // 1,700,000,000 % 86400 is 80,000, so the day began at 1,699,920,000 and the expected reset is
  // 1,700,020,800.
  EXPECT_EQ(ZnUtil::GetNextDate(), dayStart + 86400 + 4 * 3600);
  // At 03:59 the reset is today's 04:00; at 04:00 tomorrow's.
  ZnTimeUtil::SetDiffTimeFromServer(dayStart + 3 * 3600 + 59 * 60 - 1'700'000'000);
  // The offset is added to the fixed clock: -80,000 + 14,340 = -65,660 moves the time to 03:59:00
  // of the same day.
  EXPECT_EQ(ZnUtil::GetNextDate(), dayStart + 4 * 3600);
  ZnTimeUtil::SetDiffTimeFromServer(dayStart + 4 * 3600 - 1'700'000'000);
  EXPECT_EQ(ZnUtil::GetNextDate(), dayStart + 86400 + 4 * 3600);
  // The clock and the offset are shared by the whole process; left set, they would shift the time
  // in later tests.
  ZnTimeUtil::SetDiffTimeFromServer(0);
  ZnTimeUtil::SetLocalClockForTests(nullptr);
}

TEST(ZnTimeUtil, ServerTimeSetsTheClockToJapanTime) {
  ZnTimeUtil::SetLocalClockForTests(FixedClock);
  ZnTimeUtil::InitDiffTimeFromServer(1'700'000'100.75);
  // The fraction .75 is dropped, and 32,400 seconds are the nine hours by which Japan is ahead of
  // UTC.
  EXPECT_EQ(ZnTimeUtil::GetNow(), 1'700'000'100 + 32'400);
  // Nonsense leaves the offset as it was.
  ZnTimeUtil::InitDiffTimeFromServer(std::nan(""));
  EXPECT_EQ(ZnTimeUtil::GetNow(), 1'700'000'100 + 32'400);
  ZnTimeUtil::SetDiffTimeFromServer(0);
  ZnTimeUtil::SetLocalClockForTests(nullptr);
}

TEST(LinqExt, ChunksAndRandomChoice) {
  std::vector<int> seven{1, 2, 3, 4, 5, 6, 7};
  auto groups = LinqExt::Chunks(seven, 3);
  ASSERT_EQ(groups.size(), 3u);
  // Seven items in threes are {1,2,3}, {4,5,6} and a short last group {7}.
  EXPECT_EQ(groups[2], std::vector<int>{7});
  // A size below 1 must still end.
  EXPECT_EQ(LinqExt::Chunks(seven, 0).size(), 7u);
  EXPECT_FALSE(LinqExt::RandomAt(std::vector<int>{}).has_value());
  // A fixed seed makes the 200 draws the same on every run, so this check cannot fail by chance on
  // one run and pass on the next.
  Random::InitState(7);
  bool seen[3] = {};
  for (int i = 0; i < 200; ++i) seen[*LinqExt::RandomAt(std::vector<int>{0, 1, 2})] = true;
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

}  // namespace
}  // namespace af
