#pragma once
// The app's trips to the background in a headless run (--background S:D): when game time reaches S
// the app is paused as a phone would pause it (the game manager saves and books the notifications),
// the simulated clock moves on by D seconds while no frame runs, and the next frame resumes it (the
// notifications are cancelled, the resume check runs). Each trip is kept for the run report.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "app/AppOptions.h"

namespace af {

class BackgroundSpells {
 public:
  struct Trip {
    double PausedAt = 0;                // game seconds
    int64_t ClockAtPause = 0;           // the game clock when it went
    int64_t ClockAtResume = 0;          // and when it came back
    double Away = 0;                    // seconds of the simulated clock spent away
    std::optional<size_t> Booked;       // notifications booked while away
    std::optional<size_t> AfterResume;  // still booked once resumed
    bool Resumed = false;
  };
  struct Hooks {
    std::function<void(bool paused)> OnPause;               // the app's pause handler
    std::function<std::optional<size_t>()> ScheduledCount;  // booked notifications, if known
  };

  static BackgroundSpells& Get();
  void Reset(std::vector<BackgroundSpell> spells = {}, Hooks hooks = {});
  // After the frame's updates: goes to the background when the next spell's time has come.
  void AfterUpdate();
  // At the start of a frame: comes back from the background.
  void BeforeInput();
  const std::vector<Trip>& Trips() const { return trips_; }

 private:
  std::vector<BackgroundSpell> spells_;
  size_t next_ = 0;
  bool away_ = false;
  Hooks hooks_;
  std::vector<Trip> trips_;
};

}  // namespace af
