#pragma once
// What the command line asks of a run, and the checks of its numeric values.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/render/RenderQuality.h"

namespace af {

// A spell in the background of a headless run: at `At` seconds of game time the app is paused, the
// simulated clock moves on by `Away` seconds while no frame runs, and the next frame resumes it.
struct BackgroundSpell {
  double At = 0;
  double Away = 0;
};

struct AppOptions {
  bool Headless = false;
  int64_t Frames = -1;  // stop after this many frames; < 0: no limit (the command line gives >= 1)
  double Seconds = -1;  // stop after this much game time; < 0: no limit (the command line gives > 0)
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
  bool WindowGiven = false;  // --window: exactly that size; otherwise the last size the player left
  std::vector<BackgroundSpell> Background;  // --background S:D (headless), in order of `At`
  bool DebugMenu = false;                   // development builds: the debug menu's button and keys
  // --render-scale: the 3-D picture's quality level held (RenderQuality), or kAutomatic for one
  // chosen by the frames' cost. The full picture unless asked: drawn by a software rasteriser the
  // smaller picture's stretch costs about what it saves.
  int RenderQualityLevel = 0;
  bool RenderQualityGiven = false;
};

// The numeric values of the command line, taken exactly as written: decimal digits only for whole
// numbers (no sign, no "0x", no spaces, nothing after them), in range, and for seconds a positive,
// finite number. Each returns why the text is refused, naming the flag and the text, or empty when
// it is taken; the output is set only then. The program prints the reason and exits with
// kUsageExitCode.
namespace CommandLine {

inline constexpr int kUsageExitCode = 2;
inline constexpr int kMinWindowSide = 64;
inline constexpr int kMaxWindowSide = 8192;

namespace detail {

template <typename Int>
bool WholeNumber(std::string_view text, Int& out) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  Int value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  out = value;
  return true;
}

}  // namespace detail

// --frames N: a whole number of frames from 1 to the largest int64.
inline std::string ParseFrames(std::string_view text, int64_t& out) {
  int64_t frames = 0;
  if (!detail::WholeNumber(text, frames) || frames < 1)
    return "--frames wants a whole number of frames from 1 to " +
           std::to_string(std::numeric_limits<int64_t>::max()) + ", not \"" + std::string(text) + "\"";
  out = frames;
  return {};
}

// --seconds S: a positive, finite number of seconds of game time ("0.5", "300", "1e3").
inline std::string ParseSeconds(std::string_view text, double& out) {
  const std::string refusal =
      "--seconds wants a positive, finite number of seconds, not \"" + std::string(text) + "\"";
  // A digit or a point first: no sign, no "nan" or "inf", no spaces.
  if (text.empty() || !((text.front() >= '0' && text.front() <= '9') || text.front() == '.')) return refusal;
  double seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds) || !(seconds > 0))
    return refusal;
  out = seconds;
  return {};
}

// --background S:D: at S seconds of game time (0 or more) the app goes to the background for D
// seconds (0 or more) of the simulated clock; both finite decimal numbers ("600:3600", "90.5:30").
inline std::string ParseBackground(std::string_view text, BackgroundSpell& out) {
  const std::string refusal =
      "--background wants AT:AWAY, two finite numbers of seconds of 0 or more, not \"" + std::string(text) +
      "\"";
  auto number = [](std::string_view part, double& value) {
    if (part.empty() || !((part.front() >= '0' && part.front() <= '9') || part.front() == '.')) return false;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    return error == std::errc() && end == part.data() + part.size() && std::isfinite(value) && value >= 0;
  };
  const auto colon = text.find(':');
  BackgroundSpell spell;
  if (colon == std::string_view::npos || !number(text.substr(0, colon), spell.At) ||
      !number(text.substr(colon + 1), spell.Away))
    return refusal;
  out = spell;
  return {};
}

// --seed N: a whole number from 0 to the largest uint64.
inline std::string ParseSeed(std::string_view text, uint64_t& out) {
  uint64_t seed = 0;
  if (!detail::WholeNumber(text, seed))
    return "--seed wants a whole number from 0 to " + std::to_string(std::numeric_limits<uint64_t>::max()) +
           ", not \"" + std::string(text) + "\"";
  out = seed;
  return {};
}

// --window WIDTHxHEIGHT: each side 64 to 8192 pixels ("x" or "X" between them).
inline std::string ParseWindow(std::string_view text, int& width, int& height) {
  const auto x = text.find_first_of("xX");
  int w = 0, h = 0;
  if (x == std::string_view::npos || !detail::WholeNumber(text.substr(0, x), w) ||
      !detail::WholeNumber(text.substr(x + 1), h) || w < kMinWindowSide || h < kMinWindowSide ||
      w > kMaxWindowSide || h > kMaxWindowSide)
    return "--window wants WIDTHxHEIGHT, each " + std::to_string(kMinWindowSide) + " to " +
           std::to_string(kMaxWindowSide) + " pixels, not \"" + std::string(text) + "\"";
  width = w;
  height = h;
  return {};
}

// --render-scale auto|PERCENT: "auto", or the percentage of one of the quality levels (100, 80, 65,
// 50), the share of the window's width and height the 3-D picture is drawn at.
inline std::string ParseRenderScale(std::string_view text, int& level) {
  if (text == "auto") {
    level = RenderQuality::kAutomatic;
    return {};
  }
  std::string percents;
  int percent = 0;
  const bool number = detail::WholeNumber(text, percent);
  for (int l = 0; l < RenderQuality::kLevels; ++l) {
    const int p = static_cast<int>(std::lround(RenderQuality::kScales[static_cast<size_t>(l)] * 100.f));
    if (number && percent == p) {
      level = l;
      return {};
    }
    percents += (l ? ", " : "") + std::to_string(p);
  }
  return "--render-scale wants auto or one of " + percents + ", not \"" + std::string(text) + "\"";
}

}  // namespace CommandLine

}  // namespace af
