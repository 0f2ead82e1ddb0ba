// Measures one MainLoop::RunFrame() in fixed-step mode for a large scene: 10,000 active objects in 250
// trees of 40 (root, 3 children, 12 grandchildren each), every object with a small Update component
// that moves it and reads its world position, and 1,000 routines waiting, half on WaitSeconds and
// half on WaitUntil. The median of five repetitions is the figure to keep. The main comes from the
// benchmark binary that gathers every bench/ suite.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MainLoop.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace {

using namespace af;

class Bobbing : public Component {
 public:
  float sink = 0;

 protected:
  void Start() override { base_ = GetTransform().LocalPosition(); }
  void Update() override {
    phase_ += Time::DeltaTime();
    auto& t = GetTransform();
    t.SetLocalPosition(base_ + Vector3(0, std::sin(phase_) * 0.1f, 0));
    sink += t.Position().y;
  }

 private:
  Vector3 base_{0.f};
  float phase_ = 0;
};

Routine Napping(float seconds) {
  for (;;) co_await WaitSeconds(seconds);
}

Routine Watching(int period) {
  for (;;) {
    const int64_t due = Time::FrameCount() + period;
    co_await WaitUntil([due] { return Time::FrameCount() >= due; });
  }
}

void BuildScene(std::vector<Bobbing*>& hosts) {
  for (int tree = 0; tree < 250; ++tree) {
    auto* root = GameObject::Create("tree");
    root->GetTransform().SetLocalPosition(
        {static_cast<float>(tree % 25) * 4.f, 0, static_cast<float>(tree / 25) * 4.f});
    hosts.push_back(root->AddComponent<Bobbing>());
    for (int branch = 0; branch < 3; ++branch) {
      auto* child = GameObject::Create("branch", &root->GetTransform());
      child->GetTransform().SetLocalPosition({static_cast<float>(branch), 1, 0});
      hosts.push_back(child->AddComponent<Bobbing>());
      for (int leaf = 0; leaf < 12; ++leaf) {
        auto* l = GameObject::Create("leaf", &child->GetTransform());
        l->GetTransform().SetLocalPosition({0, 0.5f, static_cast<float>(leaf) * 0.2f});
        hosts.push_back(l->AddComponent<Bobbing>());
      }
    }
  }
}

void BM_CoreFrame(benchmark::State& state) {
  Log::SetEnabled(false);
  World::Get().Reset();
  RoutineScheduler::Default().Reset();
  MainLoop::Get().Reset();
  Time::Reset();
  Time::SetFixedStepMode(true);
  Time::SetTargetFrameRate(30);

  std::vector<Bobbing*> hosts;
  BuildScene(hosts);
  for (int i = 0; i < 1000; ++i) {
    Bobbing* host = hosts[static_cast<size_t>(i * 10)];
    if (i % 2 == 0)
      host->StartRoutine(Napping(0.25f + static_cast<float>(i % 10) * 0.05f));
    else
      host->StartRoutine(Watching(10 + i % 20));
  }
  MainLoop::Get().RunFrame();  // every Start runs outside the measured frames

  for (auto _ : state) MainLoop::Get().RunFrame();

  float sink = 0;
  for (auto* h : hosts) sink += h->sink;
  benchmark::DoNotOptimize(sink);
  state.counters["objects"] = static_cast<double>(World::Get().ObjectCount());
  state.counters["routines"] = RoutineScheduler::Default().ActiveCount();
  World::Get().Reset();
  RoutineScheduler::Default().Reset();
}

BENCHMARK(BM_CoreFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
