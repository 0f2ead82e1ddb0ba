/*
 * Adds one process-wide atomic offset to the device's system clock, in whole seconds; the offset
 * is zero until SetServerTimeOffset replaces it.
 */
#include "boot/ZnTimeUtil.h"

#include <atomic>
#include <chrono>

namespace af {

namespace {
std::atomic<int64_t> g_offset{0};
}

int64_t ZnTimeUtil::GetNow() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count() + g_offset.load();
}

void ZnTimeUtil::SetServerTimeOffset(int64_t seconds) { g_offset = seconds; }
int64_t ZnTimeUtil::ServerTimeOffset() { return g_offset.load(); }

}  // namespace af
