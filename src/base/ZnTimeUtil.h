#pragma once
// The game clock: whole seconds of the device's local wall clock counted from 1970-01-01 00:00
// (the time zone's offset included, as a local date-time would count), plus the offset learnt
// from the server's time. Every stored time stamp uses it.
//
// Headless runs move the device's clock themselves: it starts at the real time and advances with
// the frame clock's real (unscaled) time, plus the time the app spends in the background, so an hour
// of simulated play is an hour on every clock the game reads. Development builds also add the debug
// menu's manual offset.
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

  // The simulated device clock of headless runs: on, it reads the real local time of this call plus
  // the frame clock's unscaled time since this call; off, the machine's clock again.
  static void UseSimulatedClock(bool on);
  static bool IsSimulatedClock();
  // Moves the simulated clock on by time spent away from the game (no frames run meanwhile).
  static void AdvanceSimulatedClock(int64_t seconds);

  // The debug menu's manual offset, added to GetNow in development builds (release builds ignore
  // it). 0 turns it off.
  static void SetManualOffset(int64_t seconds);
  static int64_t ManualOffset();

  // For tests: replaces the device clock (UTC seconds and the zone's offset); nullptr restores it.
  using ClockSource = int64_t (*)();
  static void SetLocalClockForTests(ClockSource localUnixNow);
};

}  // namespace af
