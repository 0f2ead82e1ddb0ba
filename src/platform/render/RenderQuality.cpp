/*
 * Picks the drawing level from measured frame costs. AddFrame gathers costs until a window is
 * full, and Judge then moves the level by one step at most and starts a new window. Stepping down
 * takes one bad window, stepping up several good ones in a row.
 */
#include "platform/render/RenderQuality.h"

#include <algorithm>
#include <cmath>

namespace af {

RenderQuality::RenderQuality(const Tuning& tuning) : tuning_(tuning) {
  tuning_.WindowFrames = std::max(1, tuning_.WindowFrames);
  tuning_.RoomWindowsToStepUp = std::max(1, tuning_.RoomWindowsToStepUp);
  // The cap may not lie below the starting count, or the doubling in Judge would lower the count.
  tuning_.RoomWindowsCap = std::max(tuning_.RoomWindowsToStepUp, tuning_.RoomWindowsCap);
  roomNeeded_ = tuning_.RoomWindowsToStepUp;
  window_.reserve(static_cast<size_t>(tuning_.WindowFrames));
}

void RenderQuality::Pin(int level) {
  // Any negative level means automatic, and one too high is held at the lowest quality: 7 becomes
  // 3.
  pinned_ = level < 0 ? kAutomatic : std::min(level, kLevels - 1);
  level_ = pinned_ == kAutomatic ? 0 : pinned_;
  window_.clear();
  roomWindows_ = 0;
  roomNeeded_ = tuning_.RoomWindowsToStepUp;
  justSteppedUp_ = false;
}

void RenderQuality::AddFrame(double ms) {
  if (!Automatic() || !std::isfinite(ms)) return;
  window_.push_back(ms);
  if (static_cast<int>(window_.size()) >= tuning_.WindowFrames) Judge();
}

void RenderQuality::Judge() {
  const auto longFrames =
      std::count_if(window_.begin(), window_.end(), [this](double ms) { return ms > tuning_.BudgetMs; });
  // With 30 frames the index is 29 * 9 / 10 = 26, so three frames may be slower than the one
  // tested.
  auto p90 = window_.begin() + static_cast<std::ptrdiff_t>((window_.size() - 1) * 9 / 10);
  std::nth_element(window_.begin(), p90, window_.end());
  const bool room = *p90 < tuning_.BudgetMs * tuning_.RoomShare;
  window_.clear();
  if (longFrames >= tuning_.LongFramesToStepDown) {
    // The wait grows 3, 6, 12, 24, 48 and then stays; only Pin resets it.
    if (justSteppedUp_) roomNeeded_ = std::min(roomNeeded_ * 2, tuning_.RoomWindowsCap);
    justSteppedUp_ = false;
    roomWindows_ = 0;
    level_ = std::min(level_ + 1, kLevels - 1);
    return;
  }
  justSteppedUp_ = false;
  roomWindows_ = room ? roomWindows_ + 1 : 0;
  if (level_ > 0 && roomWindows_ >= roomNeeded_) {
    --level_;
    roomWindows_ = 0;
    justSteppedUp_ = true;
  }
}

}  // namespace af
