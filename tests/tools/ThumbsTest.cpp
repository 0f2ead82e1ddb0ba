// thumbs: the icons it draws offscreen are square PNGs of the asked size whose background reads
// back transparent and whose model is opaque, centred and spans most of the square.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/render/Bitmap.h"
#include "platform/storage/StorageTestSupport.h"
#include "tools/ToolTestSupport.h"

namespace af {
namespace {

using test::RunTool;
using test::TempDir;
namespace fs = std::filesystem;

// The tool's exit code when no GLES context can be had here.
constexpr int kNoRenderer = 3;

TEST(GlesRendererThumbs, WritesTransparentSquaresWithTheModelFillingTheMiddle) {
  TempDir dir("thumbs");
  const fs::path assets = fs::path(ANTFEAST_SOURCE_DIR) / "assets";
  auto run = RunTool("thumbs", {"--assets", assets.string(), "--out", dir.Path().string(), "--size", "64",
                                "Minions", "InfinityCapacity"});
  if (run.ExitCode == kNoRenderer) GTEST_SKIP() << run.Err;
  ASSERT_EQ(run.ExitCode, 0) << run.Err;

  for (const char* name : {"Minions", "InfinityCapacity"}) {
    SCOPED_TRACE(name);
    Bitmap icon;
    ASSERT_EQ(ReadPng((dir / (std::string(name) + ".png")).string(), icon), "");
    ASSERT_EQ(icon.Width, 64);
    ASSERT_EQ(icon.Height, 64);
    for (const auto& [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}}) EXPECT_EQ(icon.At(x, y)[3], 0);
    EXPECT_EQ(icon.At(32, 32)[3], 255);

    int left = 64, right = -1, top = 64, bottom = -1;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        if (icon.At(x, y)[3] > 0) {
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    // The larger side spans most of the square, and the model sits in its middle.
    EXPECT_GE(std::max(right - left, bottom - top) + 1, 48);
    EXPECT_LE(std::abs((left + right) - 63), 4);
    EXPECT_LE(std::abs((top + bottom) - 63), 4);
  }
}

}  // namespace
}  // namespace af
