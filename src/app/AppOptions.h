#pragma once
// What the command line asks of a run.
#include <cstdint>
#include <optional>
#include <string>

namespace af {

struct AppOptions {
  bool Headless = false;
  int64_t Frames = -1;    // stop after this many frames; < 0: no limit
  double Seconds = -1;    // stop after this much game time; < 0: no limit
  uint64_t Seed = 1;
  std::string DataDir;    // empty: the platform's default
  std::string ReportPath;
  std::string ScreenshotPath;
  bool Verbose = false;
  std::optional<bool> Network;  // force the reachability answer
};

}  // namespace af
