#pragma once
// What the command line asks of a run.
#include <cstdint>
#include <optional>
#include <string>

namespace af {

struct AppOptions {
  bool Headless = false;
  int64_t Frames = -1;  // stop after this many frames; < 0: no limit
  double Seconds = -1;  // stop after this much game time; < 0: no limit
  uint64_t Seed = 1;
  std::string DataDir;  // empty: the platform's default
  std::string ReportPath;
  std::string ScreenshotPath;
  bool Verbose = false;
  std::optional<bool> Network;    // force the reachability answer
  std::string ContentUrl;         // content base address; empty: the build setting, else the built content
  std::string AppVersion;         // QA: the version the gate sees
  std::string RemoteConfigPath;   // QA: remote-configuration values
  bool SyncServerTime = false;    // QA: ask the server time once the game scene is up
  bool Autoplay = false;          // the bot plays every game scene
  bool QaUnlockTrolleys = false;  // QA: every trolley starts unlocked
  int WindowWidth = 540;          // the window's size in pixels (portrait by default)
  int WindowHeight = 960;
};

}  // namespace af
