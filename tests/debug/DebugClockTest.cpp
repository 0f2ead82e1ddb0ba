// The calendar behind the clock pages: the written form of a game-clock time, and steps of whole
// units, where years and months keep the day of the month or take the target month's last day.
#include "debug/DebugClock.h"

#include <gtest/gtest.h>

namespace af::debug_menu {
namespace {

// Fields left out mean midnight. The expected times below are built with this helper, so they are
// only as good as FromClockParts, which the first test checks against literal seconds.
int64_t At(int64_t y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return FromClockParts({y, mo, d, h, mi, s});
}

TEST(DebugClock, WritesTheClockAsYearMonthDayAndTime) {
  struct Case {
    int64_t seconds;
    const char* text;
  } cases[] = {
      {0, "1970/01/01 00:00:00"},  {1798277400, "2026/12/26 09:30:00"}, {951782400, "2000/02/29 00:00:00"},
      {-1, "1969/12/31 23:59:59"}, {4102444799, "2099/12/31 23:59:59"},
  };
  // Both directions are checked for each row, so a matching pair of errors can't cancel out. The
  // row for -1 needs rounding towards the past: one second before the epoch is 23:59:59 of the day
  // before, not a negative time on 1970/01/01.
  for (const Case& c : cases) {
    EXPECT_EQ(FormatClock(c.seconds), c.text) << c.seconds;
    const ClockParts p = ToClockParts(c.seconds);
    EXPECT_EQ(FromClockParts(p), c.seconds) << "and back";
  }
}

TEST(DebugClock, StepsOfWholeUnits) {
  struct Case {
    int64_t from;
    ClockUnit unit;
    int64_t amount;
    int64_t to;
  } cases[] = {
      {At(2026, 12, 26, 9, 30), ClockUnit::Hour, 1, At(2026, 12, 26, 10, 30)},
      {At(2026, 12, 31, 23, 59, 59), ClockUnit::Second, 1, At(2027, 1, 1)},
      {At(2026, 3, 1), ClockUnit::Minute, -1, At(2026, 2, 28, 23, 59)},
      {At(2028, 2, 28), ClockUnit::Day, 1, At(2028, 2, 29)},
      {At(2026, 12, 15, 8), ClockUnit::Month, 1, At(2027, 1, 15, 8)},
      {At(2027, 1, 15), ClockUnit::Month, -1, At(2026, 12, 15)},
      {At(2026, 1, 31), ClockUnit::Month, 1, At(2026, 2, 28)},
      {At(2028, 1, 31), ClockUnit::Month, 1, At(2028, 2, 29)},
      {At(2026, 3, 31), ClockUnit::Month, -1, At(2026, 2, 28)},
      {At(2026, 5, 31, 12), ClockUnit::Month, -1, At(2026, 4, 30, 12)},
      {At(2028, 2, 29), ClockUnit::Year, 1, At(2029, 2, 28)},
      {At(2028, 2, 29), ClockUnit::Year, -4, At(2024, 2, 29)},
      {At(2026, 6, 1, 1, 2, 3), ClockUnit::Year, -1, At(2025, 6, 1, 1, 2, 3)},
  };
  // Both sides are compared as text, so a failure prints dates instead of raw seconds. As an
  // example, 2028/02/29 plus one year gives 2029/02/28, while minus four years lands in leap year
  // 2024 and keeps the 29th.
  for (const Case& c : cases) {
    EXPECT_EQ(FormatClock(AddToClock(c.from, c.unit, c.amount)), FormatClock(c.to))
        << FormatClock(c.from) << " unit " << static_cast<int>(c.unit) << " by " << c.amount;
  }
}

}  // namespace
}  // namespace af::debug_menu
