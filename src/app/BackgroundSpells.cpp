/*
 * Runs each spell in two halves, with away_ telling which is due: AfterUpdate pauses the app and
 * moves the clock, then BeforeInput resumes it and completes the same Trip.
 */
#include "app/BackgroundSpells.h"

#include <cmath>

#include "base/ZnTimeUtil.h"
#include "platform/core/Time.h"

namespace af {

BackgroundSpells& BackgroundSpells::Get() {
  static BackgroundSpells spells;
  return spells;
}

void BackgroundSpells::Reset(std::vector<BackgroundSpell> spells, Hooks hooks) {
  spells_ = std::move(spells);
  hooks_ = std::move(hooks);
  next_ = 0;
  away_ = false;
  trips_.clear();
}

void BackgroundSpells::AfterUpdate() {
  // The 1e-9 keeps a rounding error in the game time from delaying a spell by a frame.
  if (away_ || next_ >= spells_.size() || Time::TimeSinceStart() + 1e-9 < spells_[next_].At) return;
  const BackgroundSpell spell = spells_[next_++];
  Trip trip;
  trip.PausedAt = Time::TimeSinceStart();
  trip.ClockAtPause = ZnTimeUtil::GetNow();
  trip.Away = spell.Away;
  if (hooks_.OnPause) hooks_.OnPause(true);
  if (hooks_.ScheduledCount) trip.Booked = hooks_.ScheduledCount();
  // The clock moves in whole seconds: an Away of 30.5 advances it by 31.
  ZnTimeUtil::AdvanceSimulatedClock(static_cast<int64_t>(std::llround(spell.Away)));
  trips_.push_back(trip);
  away_ = true;
}

void BackgroundSpells::BeforeInput() {
  if (!away_) return;
  away_ = false;
  Trip& trip = trips_.back();
  if (hooks_.OnPause) hooks_.OnPause(false);
  trip.ClockAtResume = ZnTimeUtil::GetNow();
  if (hooks_.ScheduledCount) trip.AfterResume = hooks_.ScheduledCount();
  trip.Resumed = true;
}

}  // namespace af
