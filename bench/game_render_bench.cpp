// What a frame of the real game costs drawn: the default content's stage order 5 with the crowd at
// its largest (ant-number level 20) and the bot playing, at 540 x 960 offscreen through the GLES
// renderer, each frame ending with its finished picture. Run it as `LP_NUM_THREADS=2 taskset -c 0,1
// build/antfeast_bench --benchmark_filter=BM_GameRenderedFrame` for two software cores (goal: a
// 95th percentile under 16 ms there); the median of the repetitions is the figure to keep. The
// plain benchmark draws at the game's default 3-D quality, /auto lets the quality follow the frames,
// and /level:N holds level N (0 the full picture, see RenderQuality) from the first frame on.
// Besides the frame times: cpu_ms, the process's CPU time per frame (every thread); thread_ms, this
// thread's alone (the part no other core can take); wall_ms, the wall clock per frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <ctime>

#include <cstdlib>
#include <filesystem>
#include <memory>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS
#endif

#include "BenchGame.h"
#include "app/FrameTimes.h"
#include "app/GameApp.h"
#include "base/Service.h"
#include "base/ZnTimeUtil.h"
#include "ingame/session/InGamePresenter.h"
#include "ingame/shared/InGameInstance.h"
#include "platform/core/Log.h"
#include "platform/core/MainLoop.h"
#include "platform/core/MessageBroker.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/GlesRenderer.h"
#include "services/GlobalEventName.h"
#include "services/GlobalSceneName.h"
#include "services/PlayerService.h"

namespace {

using namespace af;

double CpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void RunRenderedFrames(benchmark::State& state, int qualityLevel) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  const auto dir = bench::ScratchDir("draw");
  auto app = bench::StartGameScene(state, dir, false, qualityLevel);
  if (!app) return;
  auto& loop = MainLoop::Get();
  // The game's clock steps a 60th of a second per frame, as in a headless run, so that every run
  // draws the same frames whatever they cost: two builds compare frame for frame.
  Time::SetFixedStepMode(true);
  ZnTimeUtil::UseSimulatedClock(true);
  // A late stage with the largest crowd, built anew as a stage change builds it.
  Service::Player().SetPlayerStageOrderId(5);
  Service::Player().SetPlayerUpgradeAntNumberId(20);
  MessageBroker::Default().Publish(GlobalEventName::ChangePlayerParam);
  SceneManager::LoadScene(std::string(GlobalSceneName::InGame));
  for (int i = 0; i < 120; ++i) loop.RunFrame();
  // A frame's cost as the run report counts it: without the frame limiter's wait.
  FrameTimes::Get().Reset();
  // The process's CPU time per frame: the game's thread and the rasteriser's together.
  const double cpuBefore = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
  // This thread's alone: the game's update and the sending of the frame (where the rasteriser
  // also shades the vertices and sorts the triangles into tiles), which no other core can take.
  const double threadBefore = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
  const auto wallBefore = std::chrono::steady_clock::now();
  // Under callgrind each repetition's measured frames are a dump of their own (callgrind.out.PID.1
  // is the first); elsewhere these do nothing. With LP_NUM_THREADS=0
  // the rasteriser runs on this thread, so the dump counts every instruction of the frames.
  CALLGRIND_ZERO_STATS;
  for (auto _ : state) {
    loop.RunFrame();
    state.SetIterationTime(FrameTimes::Get().Last() / 1000.0);
  }
  CALLGRIND_DUMP_STATS;
  // The wall clock per frame over the measured frames: what a player's frame rate follows, whether
  // or not a frame waits for its own picture.
  state.counters["wall_ms"] =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallBefore).count() /
      static_cast<double>(state.iterations());
  state.counters["cpu_ms"] =
      1000.0 * (CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuBefore) / static_cast<double>(state.iterations());
  state.counters["thread_ms"] =
      1000.0 * (CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - threadBefore) / static_cast<double>(state.iterations());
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
