// What a frame of the real game costs drawn: the default content's stage order 5 with the crowd at
// its largest (ant-number level 20) and the bot playing, at 540 x 960 offscreen through the GLES
// renderer, each frame ending with its finished picture. Run it as `LP_NUM_THREADS=2 taskset -c 0,1
// build/antfeast_bench --benchmark_filter=BM_GameRenderedFrame` for two software cores (goal: a
// 95th percentile under 16 ms there); the median of the repetitions is the figure to keep.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "BenchGame.h"
#include "app/FrameTimes.h"
#include "app/GameApp.h"
#include "base/Service.h"
#include "ingame/session/InGamePresenter.h"
#include "ingame/shared/InGameInstance.h"
#include "platform/core/Log.h"
#include "platform/core/MainLoop.h"
#include "platform/core/MessageBroker.h"
#include "platform/core/SceneManager.h"
#include "services/GlobalEventName.h"
#include "services/GlobalSceneName.h"
#include "services/PlayerService.h"

namespace {

using namespace af;

void BM_GameRenderedFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  const auto dir = bench::ScratchDir("draw");
  auto app = bench::StartGameScene(state, dir, false);
  if (!app) return;
  auto& loop = MainLoop::Get();
  // A late stage with the largest crowd, built anew as a stage change builds it.
  Service::Player().SetPlayerStageOrderId(5);
  Service::Player().SetPlayerUpgradeAntNumberId(20);
  MessageBroker::Default().Publish(GlobalEventName::ChangePlayerParam);
  SceneManager::LoadScene(std::string(GlobalSceneName::InGame));
  for (int i = 0; i < 120; ++i) loop.RunFrame();
  // A frame's cost as the run report counts it: without the frame limiter's wait.
  FrameTimes::Get().Reset();
  for (auto _ : state) {
    loop.RunFrame();
    state.SetIterationTime(FrameTimes::Get().Last() / 1000.0);
  }
  if (bench::GameSceneUp() && InGameInstance::I()->InGamePresenter->Model)
    state.counters["stage_order"] = InGameInstance::I()->InGamePresenter->Model->StageConfig.StageOrder().Id;
  state.counters["p50_ms"] = FrameTimes::Get().Quantile(0.5);
  state.counters["p95_ms"] = FrameTimes::Get().Quantile(0.95);
  app.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GameRenderedFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(150)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseManualTime();

}  // namespace
