// A new window fits the display: shrunk with its shape kept when it is too big, centred in the
// usable area, never below the smallest side.
#include "platform/render/WindowFit.h"

#include <gtest/gtest.h>

namespace af {
namespace {

TEST(WindowFit, ShrinksWhatDoesNotFitKeepsItsShapeAndCentresIt) {
  struct Case {
    const char* name;
    int w, h, ux, uy, uw, uh;
    WindowPlacement expected;
  } cases[] = {
      {"portrait on a 1280 x 720 laptop: shrunk to 90 % of the height",
       540,
       960,
       0,
       0,
       1280,
       720,
       {457, 36, 365, 648}},
      {"portrait on a full-HD display: fits as asked", 540, 960, 0, 0, 1920, 1080, {690, 60, 540, 960}},
      {"a panel at the top: the usable area moves down and is lower",
       540,
       960,
       0,
       40,
       1920,
       1040,
       {696, 92, 527, 936}},
      {"landscape wider than the display: shrunk by the width",
       1920,
       1080,
       0,
       0,
       1366,
       768,
       {68, 38, 1229, 691}},
      {"a second display to the right", 540, 960, 1920, 0, 1280, 1024, {2301, 51, 518, 922}},
      {"a tiny display never makes a window under 64 pixels", 540, 960, 0, 0, 60, 60, {-2, -27, 64, 115}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const WindowPlacement p = FitWindow(c.w, c.h, c.ux, c.uy, c.uw, c.uh);
    EXPECT_EQ(p.Width, c.expected.Width);
    EXPECT_EQ(p.Height, c.expected.Height);
    EXPECT_EQ(p.X, c.expected.X);
    EXPECT_EQ(p.Y, c.expected.Y);
    // The shape stays within a pixel of the asked one.
    EXPECT_NEAR(static_cast<double>(p.Width) / p.Height, static_cast<double>(c.w) / c.h, 0.01);
  }
}

}  // namespace
}  // namespace af
