/*
 * Converts clock seconds to a calendar date and time and back, using a day count as the middle
 * step and integer arithmetic throughout. AddToClock adds seconds directly for units of fixed
 * length, and goes through ClockParts for months and years, whose length varies.
 */
#include "debug/DebugClock.h"

#include <algorithm>
#include <cstdio>

namespace af::debug_menu {

namespace {

constexpr int64_t kDay = 86400;

// Rounds down where C++ division rounds toward zero, so times before 1970 fall on the right day:
// FloorDiv(-1, 86400) is -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar, and back (the era-based
// method: 400-year eras of 146097 days).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // January and February count as part of the year before, which puts the leap day at the end of
  // the counted year.
  y -= m <= 2;
  const int64_t era = FloorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  // Day of the year from 1 March: 1 March gives 0, and 1 April gives (153 * 1 + 2) / 5 = 31.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 is the count for 1970-01-01 itself (4 * 146097 + 135080), so that date comes out as day
  // 0.
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, int& m, int& d) {
  z += 719468;
  const int64_t era = FloorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing, so the result stays within 0-399. The last day of an
  // era, 146096, gives 145999 / 365 = 399.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = yoe + era * 400 + (m <= 2);
}

bool IsLeap(int64_t y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month has to be 1-12, as it indexes the table directly.
int DaysInMonth(int64_t y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

}  // namespace

ClockParts ToClockParts(int64_t seconds) {
  const int64_t days = FloorDiv(seconds, kDay);
  // Within 0-86399 even for negative times, because days was rounded down: -1 becomes 23:59:59 on
  // 1969/12/31.
  const int64_t inDay = seconds - days * kDay;
  ClockParts p;
  CivilFromDays(days, p.Year, p.Month, p.Day);
  p.Hour = static_cast<int>(inDay / 3600);
  p.Minute = static_cast<int>(inDay / 60 % 60);
  p.Second = static_cast<int>(inDay % 60);
  return p;
}

int64_t FromClockParts(const ClockParts& p) {
  return DaysFromCivil(p.Year, p.Month, p.Day) * kDay + p.Hour * 3600 + p.Minute * 60 + p.Second;
}

std::string FormatClock(int64_t seconds) {
  const ClockParts p = ToClockParts(seconds);
  char text[64];
  std::snprintf(text, sizeof text, "%04lld/%02d/%02d %02d:%02d:%02d", static_cast<long long>(p.Year), p.Month,
                p.Day, p.Hour, p.Minute, p.Second);
  return text;
}

int64_t AddToClock(int64_t seconds, ClockUnit unit, int64_t amount) {
  switch (unit) {
    case ClockUnit::Second:
      return seconds + amount;
    case ClockUnit::Minute:
      return seconds + amount * 60;
    case ClockUnit::Hour:
      return seconds + amount * 3600;
    case ClockUnit::Day:
      return seconds + amount * kDay;
    case ClockUnit::Year:
    case ClockUnit::Month: {
      ClockParts p = ToClockParts(seconds);
      // Counting in whole months turns the carry between years into one floor division. January
      // 2024 less a month is 24288 - 1 = 24287, which is year 2023 with remainder 11, so December.
      const int64_t months = p.Year * 12 + (p.Month - 1) + (unit == ClockUnit::Year ? amount * 12 : amount);
      p.Year = FloorDiv(months, 12);
      p.Month = static_cast<int>(months - p.Year * 12) + 1;
      p.Day = std::min(p.Day, DaysInMonth(p.Year, p.Month));
      return FromClockParts(p);
    }
  }
  return seconds;
}

int64_t PartOf(const ClockParts& p, ClockUnit unit) {
  switch (unit) {
    case ClockUnit::Year:
      return p.Year;
    case ClockUnit::Month:
      return p.Month;
    case ClockUnit::Day:
      return p.Day;
    case ClockUnit::Hour:
      return p.Hour;
    case ClockUnit::Minute:
      return p.Minute;
    case ClockUnit::Second:
      return p.Second;
  }
  return 0;
}

}  // namespace af::debug_menu
