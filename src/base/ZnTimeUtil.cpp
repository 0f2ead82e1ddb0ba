/*
 * Builds the game time from one base clock plus offsets. The base is picked at each call: the test
 * source first, then the simulated clock, then the machine's clock. GetNow adds the server offset
 * and, outside release builds, the manual one. The server offset is a difference against whichever
 * base was in use when it was learnt.
 */
#include "base/ZnTimeUtil.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/core/Time.h"

namespace af {

namespace {
std::atomic<int64_t> g_diff{0};
std::atomic<int64_t> g_manual{0};
ZnTimeUtil::ClockSource g_clock = nullptr;
constexpr int64_t kServerZoneOffset = 9 * 3600;

struct SimulatedClock {
  bool on = false;
  int64_t startLocal = 0;    // the machine's local seconds when the clock was switched on
  double startUnscaled = 0;  // the frame clock's unscaled time then
  int64_t away = 0;          // seconds spent in the background since
};
SimulatedClock g_simulated;

// tm_gmtoff is the zone's offset in force at that moment, daylight saving included.
int64_t MachineLocalNow() {
  const std::time_t utc = std::time(nullptr);
  std::tm local{};
  localtime_r(&utc, &local);
  return static_cast<int64_t>(utc) + static_cast<int64_t>(local.tm_gmtoff);
}
}  // namespace

int64_t ZnTimeUtil::LocalUnixNow() {
  if (g_clock) return g_clock();
  if (g_simulated.on)
    return g_simulated.startLocal + g_simulated.away +
           static_cast<int64_t>(std::floor(Time::UnscaledTime() - g_simulated.startUnscaled));
  return MachineLocalNow();
}

int64_t ZnTimeUtil::GetNow() {
#if defined(ANTFEAST_RELEASE_BUILD)
  return LocalUnixNow() + g_diff.load();
#else
  return LocalUnixNow() + g_diff.load() + g_manual.load();
#endif
}
int64_t ZnTimeUtil::DiffTimeFromServer() {
  return g_diff.load();
}
void ZnTimeUtil::SetDiffTimeFromServer(int64_t diff) {
  g_diff = diff;
}

void ZnTimeUtil::InitDiffTimeFromServer(double serverTime) {
  // Rejected values leave the previous offset in place, and the bound keeps the cast to int64_t in
  // range.
  if (!std::isfinite(serverTime) || std::fabs(serverTime) > 9.0e15) return;
  const int64_t s = static_cast<int64_t>(std::trunc(serverTime));
  // With server time 1000 and a local clock at 4600, the offset is 1000 + 32400 - 4600 = 28800, so
  // the sum reads 33400.
  g_diff = s + kServerZoneOffset - LocalUnixNow();
}

int ZnTimeUtil::HourOf(int64_t seconds) {
  // The second modulo keeps times before 1970 in range: -1 becomes 86399, which is hour 23.
  const int64_t inDay = ((seconds % 86400) + 86400) % 86400;
  return static_cast<int>(inDay / 3600);
}

void ZnTimeUtil::UseSimulatedClock(bool on) {
  // Clears the time away too, so switching on again restarts from the machine's clock.
  g_simulated = {};
  if (!on) return;
  g_simulated.on = true;
  g_simulated.startLocal = MachineLocalNow();
  g_simulated.startUnscaled = Time::UnscaledTime();
}

bool ZnTimeUtil::IsSimulatedClock() {
  return g_simulated.on;
}

void ZnTimeUtil::AdvanceSimulatedClock(int64_t seconds) {
  if (g_simulated.on && seconds > 0) g_simulated.away += seconds;
}

void ZnTimeUtil::SetManualOffset(int64_t seconds) {
  g_manual = seconds;
}
int64_t ZnTimeUtil::ManualOffset() {
  return g_manual.load();
}

void ZnTimeUtil::SetLocalClockForTests(ClockSource localUnixNow) {
  g_clock = localUnixNow;
}

}  // namespace af
