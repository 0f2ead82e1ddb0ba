// The 3-D quality level follows the frames' cost: a window with enough long frames steps it down,
// a run of windows with room steps it back up, a level that proves too slow again right after being
// taken is tried again only after twice the wait, and a pinned level never moves.
#include "platform/render/RenderQuality.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace af {
namespace {

// Windows of 10 frames; 3 long frames (over 16 ms) step down; a window whose 90th percentile is
// under 9.6 ms has room; 2 windows with room step up.
RenderQuality::Tuning SmallTuning() {
  RenderQuality::Tuning t;
  t.BudgetMs = 16.0;
  t.WindowFrames = 10;
  t.LongFramesToStepDown = 3;
  t.RoomShare = 0.6;
  t.RoomWindowsToStepUp = 2;
  t.RoomWindowsCap = 8;
  return t;
}

// One window of 10 frames: `longFrames` of 30 ms, the rest of `ms`.
struct Window {
  double ms;
  int longFrames = 0;
};

struct SequenceCase {
  const char* name;
  std::vector<Window> windows;
  std::vector<int> levels;  // the level after each window
};
void PrintTo(const SequenceCase& c, std::ostream* os) {
  *os << c.name;
}

class RenderQualitySequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(RenderQualitySequence, LevelAfterEachWindow) {
  const SequenceCase& c = GetParam();
  ASSERT_EQ(c.windows.size(), c.levels.size());
  RenderQuality quality(SmallTuning());
  ASSERT_TRUE(quality.Automatic());
  ASSERT_EQ(quality.Level(), 0);
  for (size_t w = 0; w < c.windows.size(); ++w) {
    for (int f = 0; f < 10; ++f) quality.AddFrame(f < c.windows[w].longFrames ? 30.0 : c.windows[w].ms);
    EXPECT_EQ(quality.Level(), c.levels[w]) << "after window " << w;
  }
}

const Window kSlow{30.0};      // every frame long
const Window kMiddling{12.0};  // not long, but no room either
const Window kFast{5.0};       // room
const Window kTwoSpikes{5.0, 2};
const Window kThreeSpikes{5.0, 3};

INSTANTIATE_TEST_SUITE_P(
    Sequences, RenderQualitySequence,
    ::testing::Values(
        SequenceCase{"FastFramesKeepTheFullLevel", {kFast, kFast, kFast}, {0, 0, 0}},
        // One level a window, and never below the lowest.
        SequenceCase{"SlowFramesStepDownToTheLowest", {kSlow, kSlow, kSlow, kSlow, kSlow}, {1, 2, 3, 3, 3}},
        SequenceCase{"TwoSpikesAWindowAreForgiven", {kTwoSpikes, kTwoSpikes, kTwoSpikes}, {0, 0, 0}},
        SequenceCase{"ThreeSpikesAWindowStepDown", {kThreeSpikes}, {1}},
        // Frames just under the budget hold the level: neither long nor with room.
        SequenceCase{"MiddlingFramesHoldTheLevel", {kSlow, kMiddling, kMiddling, kMiddling}, {1, 1, 1, 1}},
        SequenceCase{
            "RoomStepsBackUpAfterTwoWindows", {kSlow, kSlow, kFast, kFast, kFast, kFast}, {1, 2, 2, 1, 1, 0}},
        // A window without room breaks the run of windows with room.
        SequenceCase{"TheWindowsWithRoomMustFollowEachOther",
                     {kSlow, kFast, kMiddling, kFast, kFast},
                     {1, 1, 1, 1, 0}},
        // Stepping up into frames that are too slow again doubles the wait for the next try: 4
        // windows, then 8 (the cap), so the level does not swing every few windows.
        SequenceCase{"ALevelThatFailsAgainWaitsTwiceAsLong",
                     {kSlow, kFast, kFast, kSlow, kFast, kFast, kFast, kFast, kSlow, kFast, kFast, kFast,
                      kFast, kFast, kFast, kFast, kFast},
                     {1, 1, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0}},
        // A slow window long after the step up is no sign against it: the wait stays as it was.
        SequenceCase{"ASlowWindowLaterKeepsTheWait",
                     {kSlow, kFast, kFast, kFast, kSlow, kFast, kFast},
                     {1, 1, 0, 0, 1, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RenderQuality, APinnedLevelIgnoresTheFrames) {
  RenderQuality quality(SmallTuning());
  quality.Pin(2);
  EXPECT_FALSE(quality.Automatic());
  for (int f = 0; f < 100; ++f) quality.AddFrame(f % 2 ? 1.0 : 50.0);
  EXPECT_EQ(quality.Level(), 2);
  EXPECT_FLOAT_EQ(quality.Scale(), RenderQuality::kScales[2]);
  // Past the lowest level it holds the lowest; back to automatic it starts at the full level.
  quality.Pin(99);
  EXPECT_EQ(quality.Level(), RenderQuality::kLevels - 1);
  quality.Pin(RenderQuality::kAutomatic);
  EXPECT_TRUE(quality.Automatic());
  EXPECT_EQ(quality.Level(), 0);
  EXPECT_FLOAT_EQ(quality.Scale(), 1.f);
}

TEST(RenderQuality, AFrameOfNoNumberIsNotCounted) {
  RenderQuality quality(SmallTuning());
  // Nine long frames and a stream of NaNs: the window is not full, so the level stays.
  for (int f = 0; f < 9; ++f) quality.AddFrame(30.0);
  for (int f = 0; f < 20; ++f) quality.AddFrame(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(quality.Level(), 0);
  quality.AddFrame(30.0);
  EXPECT_EQ(quality.Level(), 1);
}

}  // namespace
}  // namespace af
