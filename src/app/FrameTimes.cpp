/*
 * Times frames between BeginFrame and EndFrame into samples_, and once per Reset the boot up to
 * the game scene, all on the steady clock so that changes to the system time cannot distort them.
 */
#include "app/FrameTimes.h"

#include <algorithm>
#include <cmath>

namespace af {

namespace {
// Taken while the program's statics are built, before main: as close to the process start as
// standard C++ can see.
const std::chrono::steady_clock::time_point g_processStart = std::chrono::steady_clock::now();
}  // namespace

FrameTimes& FrameTimes::Get() {
  static FrameTimes times;
  return times;
}

void FrameTimes::Reset() {
  samples_.clear();
  open_ = false;
  bootMs_.reset();
  bootStart_ = firstRun_ ? g_processStart : std::chrono::steady_clock::now();
  firstRun_ = false;
}

void FrameTimes::MarkGameSceneShown() {
  if (bootMs_) return;
  bootMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - bootStart_).count();
}

void FrameTimes::BeginFrame() {
  start_ = std::chrono::steady_clock::now();
  open_ = true;
}

void FrameTimes::EndFrame() {
  if (!open_) return;
  open_ = false;
  const auto d = std::chrono::steady_clock::now() - start_;
  samples_.push_back(std::chrono::duration<float, std::milli>(d).count());
}

double FrameTimes::Quantile(double q) const {
  if (samples_.empty()) return 0.0;
  std::vector<float> sorted = samples_;
  // With 4 samples, q = 0.5 gives index 2, the upper middle one; q = 1 gives 4, held to the last
  // index, 3.
  const size_t i =
      std::min(sorted.size() - 1, static_cast<size_t>(std::floor(q * static_cast<double>(sorted.size()))));
  // Orders only as far as needed, and on the copy, since Last() relies on samples_ staying in
  // frame order.
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(i), sorted.end());
  return sorted[i];
}

}  // namespace af
