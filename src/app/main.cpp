// The antfeast program: the game in a window, or headless for tests, the bot and benchmarks.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>

#include "app/GameApp.h"

int main(int argc, char** argv) {
  af::AppOptions options;
  CLI::App cli{"Antfeast: lead the ant crowd, crush the food, fill the nest."};
  cli.add_flag("--headless", options.Headless,
               "run without a window, with a fixed time step, as fast as possible");
  cli.add_option("--frames", options.Frames, "stop after N frames");
  cli.add_option("--seconds", options.Seconds, "stop after S seconds of game time");
  cli.add_option("--seed", options.Seed, "seed of the random generator");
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
  std::string network;
  cli.add_option("--network", network, "force the network check: online or offline")
      ->check(CLI::IsMember({"online", "offline"}));
  CLI11_PARSE(cli, argc, argv);
  if (!network.empty()) options.Network = network == "online";
  if (!window.empty()) {
    int w = 0, h = 0;
    char x = 0;
    if (std::sscanf(window.c_str(), "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w < 64 ||
        h < 64 || w > 8192 || h > 8192) {
      std::cerr << "antfeast: --window wants WIDTHxHEIGHT, each 64 to 8192 pixels, not " << window << "\n";
      return 2;
    }
    options.WindowWidth = w;
    options.WindowHeight = h;
  }
  if (!options.ScreenshotPath.empty()) options.Headless = false;

  af::GameApp app(options);
  if (auto err = app.Start(); !err.empty()) {
    std::cerr << "antfeast: " << err << "\n";
    return 1;
  }
  int code = app.Run();
  if (auto err = app.Finish(); !err.empty()) {
    std::cerr << "antfeast: " << err;
    if (code == 0) code = 1;
  }
  return code;
}
