#pragma once
// What the game benchmarks share: the game started with the bot in a fresh data directory and run to
// its first game scene.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameApp.h"
#include "ingame/session/InGamePresenter.h"
#include "ingame/shared/InGameInstance.h"
#include "platform/core/Log.h"
#include "platform/core/MainLoop.h"

namespace af::bench {

inline bool GameSceneUp() {
  return InGameInstance::I() && InGameInstance::I()->InGamePresenter.Get();
}

// The started game, or null after marking the benchmark as skipped. `dir` is emptied first. A drawn
// game's 3-D quality is `qualityLevel` (RenderQuality::kAutomatic: chosen by its frames).
inline std::unique_ptr<GameApp> StartGameScene(benchmark::State& state, const std::filesystem::path& dir,
                                               bool headless,
                                               int qualityLevel = AppOptions{}.RenderQualityLevel) {
  std::filesystem::remove_all(dir);
  AppOptions o;
  o.Headless = headless;
  o.DataDir = dir.string();
  o.Network = true;
  o.Autoplay = true;
  o.RenderQualityLevel = qualityLevel;
  // Exactly the default 540 x 960: a window left to fit the display would shrink to a small
  // offscreen display's height.
  o.WindowGiven = true;
  auto app = std::make_unique<GameApp>(o);
  if (auto err = app->Start(); !err.empty()) {
    state.SkipWithError(err.c_str());
    return nullptr;
  }
  for (int i = 0; i < 600 && !GameSceneUp(); ++i) MainLoop::Get().RunFrame();
  if (!GameSceneUp()) {
    state.SkipWithError("the game scene did not start");
    return nullptr;
  }
  Log::SetEnabled(false);
  return app;
}

inline std::filesystem::path ScratchDir(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("antfeast-bench-" + name + "-" + std::to_string(getpid()));
}

}  // namespace af::bench
