#pragma once
// The debug pages' view of the game clock: its seconds as a calendar date and time (the clock counts
// local wall-clock seconds from 1970, so no time zone is applied), the "yyyy/MM/dd HH:mm:ss" form,
// and moving a time by whole calendar units.
#include <cstdint>
#include <string>

namespace af::debug_menu {

struct ClockParts {
  int64_t Year = 1970;
  int Month = 1;  // 1-12
  int Day = 1;    // 1-31
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
};

enum class ClockUnit { Year, Month, Day, Hour, Minute, Second };

ClockParts ToClockParts(int64_t seconds);
int64_t FromClockParts(const ClockParts& parts);
std::string FormatClock(int64_t seconds);
// `seconds` moved by `amount` units. Years and months keep the day of the month where the target
// month has it and otherwise take its last day (31 March minus a month is 28 or 29 February).
int64_t AddToClock(int64_t seconds, ClockUnit unit, int64_t amount);
// The part of the time that `unit` names.
int64_t PartOf(const ClockParts& parts, ClockUnit unit);

}  // namespace af::debug_menu
