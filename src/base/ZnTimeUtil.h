#pragma once
// The game clock: whole seconds of the device's local wall clock counted from 1970-01-01 00:00
// (the time zone's offset included, as a local date-time would count), plus the offset learnt
// from the server's time. Every stored time stamp uses it.
#include <cstdint>

namespace af {

struct ZnTimeUtil {
  static int64_t GetNow();
  // The local wall-clock seconds since 1970, without the server offset.
  static int64_t LocalUnixNow();
  static int64_t DiffTimeFromServer();
  static void SetDiffTimeFromServer(int64_t diff);
  // Sets the offset so that the clock shows the server's UTC time shifted to UTC + 9 hours.
  static void InitDiffTimeFromServer(double serverTime);
  // Hour of day (0-23) of a game-clock time stamp.
  static int HourOf(int64_t seconds);

  // For tests: replaces the device clock (UTC seconds and the zone's offset); nullptr restores it.
  using ClockSource = int64_t (*)();
  static void SetLocalClockForTests(ClockSource localUnixNow);
};

}  // namespace af
