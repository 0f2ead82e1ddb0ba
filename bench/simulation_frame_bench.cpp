// Measures one simulation frame of the real game scene, headless: the default content's first stage
// with the bot playing, the crowd at an ant-number level (20, the content's last, is the largest
// formation) and a number of blocks in flight (none for the scene alone, 300 and 1,000), kept so by
// re-throwing the ones that landed each frame. The median of five repetitions is the figure to keep
// (goal: under 1 ms on one core).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "BenchGame.h"
#include "app/GameApp.h"
#include "base/Service.h"
#include "ingame/pool/ResourcePool.h"
#include "ingame/session/InGamePresenter.h"
#include "ingame/shared/InGameInstance.h"
#include "ingame/stack/Block.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MainLoop.h"
#include "platform/core/MessageBroker.h"
#include "platform/render/Material.h"
#include "services/GlobalEventName.h"
#include "services/PlayerService.h"

namespace {

using namespace af;

// A block's flight lasts "block_move_to_plane_time" (0.45 s, 13 frames); re-throwing a thirteenth of
// them each frame keeps all of them in the air.
constexpr int kFlightFrames = 13;

// Arguments: the ant-number level, the blocks in flight.
void SimulationFrame(benchmark::State& state) {
  const auto antLevel = static_cast<int32_t>(state.range(0));
  const auto blocksInFlight = static_cast<int>(state.range(1));
  const int rethrowPerFrame = blocksInFlight / kFlightFrames + 1;
  const auto dir = bench::ScratchDir("sim");
  auto app = bench::StartGameScene(state, dir, true);
  if (!app) return;
  auto& loop = MainLoop::Get();
  Service::Player().SetPlayerUpgradeAntNumberId(antLevel);
  MessageBroker::Default().Publish(GlobalEventName::ChangePlayerParam);
  for (int i = 0; i < 30; ++i) loop.RunFrame();

  auto& pool = ResourcePool::Instance();
  const auto tmpl = pool.LoadTemplate("Prefabs/Block/Block");
  auto material = std::make_shared<Material>(Color{0.9f, 0.6f, 0.2f, 1.f});
  std::vector<Ref<Block>> blocks;
  for (int i = 0; i < blocksInFlight; ++i) {
    const Vector3 at{static_cast<float>(i % 20) - 10.f, 0.5f, static_cast<float>(i / 20 % 15) + 2.f};
    GameObject* obj =
        pool.CloneObjectInstance(ResourcePool::ObjectType::Block, tmpl, at, Quaternion(1, 0, 0, 0));
    if (auto* block = obj ? obj->GetComponent<Block>() : nullptr) {
      block->Init(1.f, material);
      blocks.emplace_back(block);
    }
  }
  size_t next = 0;
  for (auto _ : state) {
    for (int k = 0; k < rethrowPerFrame && !blocks.empty(); ++k, next = (next + 1) % blocks.size())
      if (auto* block = blocks[next].Get();
          block && block->GetGameObject().ActiveSelf() && block->GetTransform().Parent() == nullptr)
        block->Init(1.f, material);
    loop.RunFrame();
  }
  state.counters["blocks"] = static_cast<double>(blocks.size());
  app.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(SimulationFrame)
    ->ArgNames({"ant_level", "blocks"})
    ->Args({20, 0})
    ->Args({20, 300})
    ->Args({20, 1000})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
