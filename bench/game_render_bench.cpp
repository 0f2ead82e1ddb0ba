// What a frame of the real game costs drawn: the default content's stage order 5 with the crowd at
// its largest (ant-number level 20) and the bot playing, at 540 x 960 offscreen through the GLES
// renderer, each frame ending with its finished picture. Run it as `LP_NUM_THREADS=2 taskset -c 0,1
// build/antfeast_bench --benchmark_filter=BM_GameRenderedFrame` for two software cores (goal: a
// 95th percentile under 16 ms there); the median of the repetitions is the figure to keep. The
// plain benchmark draws at the game's default 3-D quality, /auto lets the quality follow the frames,
// and /level:N holds level N (0 the full picture, see RenderQuality) from the first frame on.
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
#include "platform/render/GlesRenderer.h"
#include "services/GlobalEventName.h"
#include "services/GlobalSceneName.h"
#include "services/PlayerService.h"

namespace {

using namespace af;

void RunRenderedFrames(benchmark::State& state, int qualityLevel) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  const auto dir = bench::ScratchDir("draw");
  auto app = bench::StartGameScene(state, dir, false, qualityLevel);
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
  if (const auto* renderer = dynamic_cast<const GlesRenderer*>(app->Renderer()))
    state.counters["quality_level"] = renderer->Quality().Level();
  app.reset();
  std::filesystem::remove_all(dir);
}

void BM_GameRenderedFrame(benchmark::State& state) {
  RunRenderedFrames(state, AppOptions{}.RenderQualityLevel);
}
BENCHMARK(BM_GameRenderedFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(150)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseManualTime();

void BM_GameRenderedFrameAuto(benchmark::State& state) {
  RunRenderedFrames(state, RenderQuality::kAutomatic);
}
BENCHMARK(BM_GameRenderedFrameAuto)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(150)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseManualTime();

void BM_GameRenderedFrameAtLevel(benchmark::State& state) {
  RunRenderedFrames(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_GameRenderedFrameAtLevel)
    ->ArgName("level")
    ->DenseRange(0, RenderQuality::kLevels - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(150)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseManualTime();

}  // namespace
