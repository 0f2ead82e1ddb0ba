// The antfeast program: the game in a window, or headless for tests, the bot and benchmarks.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <string>

#include "app/AppOptions.h"
#include "app/GameApp.h"

// Turns the command line into AppOptions, then starts, runs and finishes the game. A usage error
// ends it before GameApp exists; a failed start gives 1, and otherwise the code comes from Run
// unless Finish fails.
int main(int argc, char** argv) {
  af::AppOptions options;
  CLI::App cli{"Antfeast: lead the ant crowd, crush the food, fill the nest."};
  cli.add_flag("--headless", options.Headless,
               "run without a window, with a fixed time step, as fast as possible");
  // The numbers are taken as text and checked here (AppOptions.h), not by CLI11's conversion, which
  // lets negative, "nan" and out-of-range values through.
  std::string frames, seconds, seed;
  cli.add_option("--frames", frames, "stop after N frames (1 or more)");
  cli.add_option("--seconds", seconds, "stop after S seconds of game time (positive, finite)");
  cli.add_option("--seed", seed, "seed of the random generator (0 to 2^64-1)");
  cli.add_option("--data-dir", options.DataDir,
                 "directory of the database and the other files the game keeps");
  cli.add_option("--report", options.ReportPath, "write a JSON report of the run to FILE at exit");
  cli.add_option("--screenshot", options.ScreenshotPath,
                 "render offscreen and write a PNG of the last frame");
  cli.add_flag("--verbose", options.Verbose, "keep the log output on after the boot");
  cli.add_option("--content-url", options.ContentUrl, "content base address (file://, http:// or https://)");
  cli.add_option("--app-version", options.AppVersion, "QA: the app version the version gate sees");
  cli.add_option("--remote-config", options.RemoteConfigPath,
                 "QA: a JSON file of remote-configuration values");
  cli.add_flag("--sync-server-time", options.SyncServerTime, "QA: ask the server time once the game is up");
  cli.add_flag("--autoplay", options.Autoplay,
               "the bot plays: crushes food, fills the load, exchanges it, buys upgrades, moves on");
  cli.add_flag("--qa-unlock-trolleys", options.QaUnlockTrolleys, "QA: every trolley starts unlocked");
  std::string window;
  cli.add_option("--window", window, "the window's size in pixels, WIDTHxHEIGHT (default 540x960)");
  std::string renderScale;
  cli.add_option("--render-scale", renderScale,
                 "the 3-D picture's resolution in percent of the window's (100, the default, 80, 65 or "
                 "50), or auto: lowered while frames run long");
  std::vector<std::string> background;
  cli.add_option("--background", background,
                 "headless: at S seconds of game time go to the background for D seconds (S:D; may repeat)");
#if !defined(ANTFEAST_RELEASE_BUILD)
  // In a release build the option is not registered, so passing it there is a usage error.
  cli.add_flag("--debug-menu", options.DebugMenu, "development: the debug menu's button and keys");
#endif
  std::string network;
  cli.add_option("--network", network, "force the network check: online or offline")
      ->check(CLI::IsMember({"online", "offline"}));
  // Every mistake on the command line is a usage error: its message on stderr, exit code 2.
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = cli.exit(e);  // prints the help (code 0) or the error
    // CLI11 has its own code for each kind of parse error; all of them become the one usage code,
    // while help stays 0.
    return code == 0 ? 0 : af::CommandLine::kUsageExitCode;
  }
  std::string refused;
  // Keeps the first refusal only. An empty string means the value was accepted, so the parsers'
  // results can be passed in directly and every check may run before the outcome is looked at.
  auto check = [&refused](std::string why) {
    if (refused.empty()) refused = std::move(why);
  };
  // Counting occurrences, rather than testing the text, leaves the default alone when an option is
  // absent and still sends an empty value to its parser.
  if (cli.count("--frames")) check(af::CommandLine::ParseFrames(frames, options.Frames));
  if (cli.count("--seconds")) check(af::CommandLine::ParseSeconds(seconds, options.Seconds));
  if (cli.count("--seed")) check(af::CommandLine::ParseSeed(seed, options.Seed));
  if (cli.count("--window")) {
    check(af::CommandLine::ParseWindow(window, options.WindowWidth, options.WindowHeight));
    // Set even when the size was refused, which has no effect because the refusal ends the program
    // before the options are used.
    options.WindowGiven = true;
  }
  if (cli.count("--render-scale")) {
    check(af::CommandLine::ParseRenderScale(renderScale, options.RenderQualityLevel));
    options.RenderQualityGiven = true;
  }
  // Each spell is parsed by itself, and a refused one is still appended; the list is not used
  // after a refusal.
  for (const auto& spell : background) {
    af::BackgroundSpell parsed;
    check(af::CommandLine::ParseBackground(spell, parsed));
    options.Background.push_back(parsed);
  }
  // Spells may be given in any order: 30:5 followed by 10:2 becomes 10:2, 30:5. The stable sort
  // keeps spells with the same start in command-line order.
  std::stable_sort(options.Background.begin(), options.Background.end(),
                   [](const auto& a, const auto& b) { return a.At < b.At; });
  // A screenshot is drawn: its run is never headless.
  if (!options.ScreenshotPath.empty()) options.Headless = false;
  // Has to come after the screenshot rule, which can clear Headless: --headless with both
  // --screenshot and --background is refused here.
  if (!options.Background.empty() && !options.Headless)
    check("--background needs --headless: only a headless run moves its own clock");
  if (!refused.empty()) {
    std::cerr << "antfeast: " << refused << "\n";
    return af::CommandLine::kUsageExitCode;
  }
  // Without the option the setting keeps its default. The parser has already limited the text to
  // two words, so anything but online means offline.
  if (!network.empty()) options.Network = network == "online";

  af::GameApp app(options);
  // An empty string means success. After a failed start neither Run nor Finish is called.
  if (auto err = app.Start(); !err.empty()) {
    std::cerr << "antfeast: " << err << "\n";
    return 1;
  }
  int code = app.Run();
  // Finish is called whatever Run returned. Its failure turns a 0 into 1 but does not replace a
  // nonzero code: 3 from Run stays 3.
  if (auto err = app.Finish(); !err.empty()) {
    std::cerr << "antfeast: " << err;
    if (code == 0) code = 1;
  }
  return code;
}
