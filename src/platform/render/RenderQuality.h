#pragma once
// How finely the 3-D picture is drawn: at the window's own resolution (level 0), or at one of a few
// lower ones that the renderer draws into a smaller picture and stretches over the window; the
// canvases are always drawn at the window's resolution. Unless a level is pinned, the level follows
// the frames' cost: it steps down when frames run long and back up once they have room again.
#include <array>
#include <cstddef>
#include <vector>

namespace af {

class RenderQuality {
 public:
  // The share of the window's width and height the 3-D picture is drawn at, per level.
  static constexpr std::array<float, 4> kScales = {1.f, 0.8f, 0.65f, 0.5f};
  static constexpr int kLevels = static_cast<int>(kScales.size());
  static constexpr int kAutomatic = -1;

  struct Tuning {
    // A frame that costs more than this is long (60 frames a second).
    double BudgetMs = 16.0;
    // Frames are judged a window at a time; the level changes only at the end of a window.
    int WindowFrames = 30;
    // This many long frames in one window step down a level: one slow frame (a scene load) does not.
    int LongFramesToStepDown = 3;
    // A window whose 90th percentile is under this share of the budget has room for the level above.
    double RoomShare = 0.6;
    // Windows with room in a row before stepping up. Each time the level above proves too slow
    // again within a window of being taken, this doubles (up to the cap), so the level does not
    // swing back and forth.
    int RoomWindowsToStepUp = 3;
    int RoomWindowsCap = 48;
  };

  RenderQuality() : RenderQuality(Tuning{}) {}
  explicit RenderQuality(const Tuning& tuning);

  // kAutomatic lets the frames decide from the full level on; 0 .. kLevels - 1 holds that level.
  void Pin(int level);
  bool Automatic() const { return pinned_ == kAutomatic; }
  int Level() const { return level_; }
  float Scale() const { return kScales[static_cast<size_t>(level_)]; }

  // The cost of the frame just finished, in milliseconds.
  void AddFrame(double ms);

 private:
  void Judge();

  Tuning tuning_;
  int pinned_ = kAutomatic;
  int level_ = 0;
  std::vector<double> window_;
  int roomWindows_ = 0;
  int roomNeeded_ = 0;
  // Set for the first window after a step up: a long window then means the step was premature.
  bool justSteppedUp_ = false;
};

}  // namespace af
