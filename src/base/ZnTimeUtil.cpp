#include "base/ZnTimeUtil.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>

namespace af {

namespace {
std::atomic<int64_t> g_diff{0};
ZnTimeUtil::ClockSource g_clock = nullptr;
constexpr int64_t kServerZoneOffset = 9 * 3600;
}  // namespace

int64_t ZnTimeUtil::LocalUnixNow() {
  if (g_clock) return g_clock();
  const std::time_t utc = std::time(nullptr);
  std::tm local{};
  localtime_r(&utc, &local);
  return static_cast<int64_t>(utc) + static_cast<int64_t>(local.tm_gmtoff);
}

int64_t ZnTimeUtil::GetNow() {
  return LocalUnixNow() + g_diff.load();
}
int64_t ZnTimeUtil::DiffTimeFromServer() {
  return g_diff.load();
}
void ZnTimeUtil::SetDiffTimeFromServer(int64_t diff) {
  g_diff = diff;
}

void ZnTimeUtil::InitDiffTimeFromServer(double serverTime) {
  if (!std::isfinite(serverTime) || std::fabs(serverTime) > 9.0e15) return;
  const int64_t s = static_cast<int64_t>(std::trunc(serverTime));
  g_diff = s + kServerZoneOffset - LocalUnixNow();
}

int ZnTimeUtil::HourOf(int64_t seconds) {
  const int64_t inDay = ((seconds % 86400) + 86400) % 86400;
  return static_cast<int>(inDay / 3600);
}

void ZnTimeUtil::SetLocalClockForTests(ClockSource localUnixNow) {
  g_clock = localUnixNow;
}

}  // namespace af
