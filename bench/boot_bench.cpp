// What the boot costs in the process: from the start of the app (the settings, the player tables and
// their key derivation, the master load, the caching step) to the first frame of the game scene,
// headless and with a fresh data directory each time, as a first start of the game. The whole
// process (dynamic loading, the window) is measured outside: `/usr/bin/time build/antfeast ...`
// and the run report's "boot_ms".
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/GameApp.h"
#include "platform/core/Log.h"
#include "platform/core/MainLoop.h"
#include "platform/core/SceneManager.h"
#include "services/GlobalSceneName.h"

namespace {

using namespace af;

void BM_Boot(benchmark::State& state) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("antfeast-bench-boot-" + std::to_string(getpid()));
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(dir);
    AppOptions o;
    o.Headless = true;
    o.DataDir = dir.string();
    o.Network = true;
    auto app = std::make_unique<GameApp>(o);
    state.ResumeTiming();
    if (auto err = app->Start(); !err.empty()) {
      state.SkipWithError(err.c_str());
      break;
    }
    Log::SetEnabled(false);
    frames = 0;
    while (SceneManager::ActiveSceneName() != GlobalSceneName::InGame && frames < 600) {
      MainLoop::Get().RunFrame();
      ++frames;
    }
    // The first frame that shows the game scene.
    MainLoop::Get().RunFrame();
    ++frames;
    state.PauseTiming();
    app.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = static_cast<double>(frames);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Boot)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
