// Measures one Physics::Step on the scenes the game makes. The median of five repetitions is the
// figure to keep.
//  - BM_PhysicsStep: 300 static sphere triggers (loose blocks on the field, 1 unit apart), 40 static
//    boxes (props, walls and trigger areas), and a trigger capsule (the leader's contact volume)
//    walking a circle through them, as one frame moves it.
//  - BM_PhysicsStepLoadedTruck: the same field, with 300 box triggers stacked 5 x 5 per layer, as
//    children of a truck that moves and turns every step; /0 with gaps between the blocks, /1 with
//    every block overlapping its 26 neighbours (2,700 pairs reporting stay each step, the worst case).
//  - BM_CharacterMove: one CharacterMover::Move among the 40 boxes, with gravity, as the leader runs.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace {

using namespace af;

class Counter : public Component {
 public:
  int reports = 0;
  void OnTriggerEnter(Component&) override { ++reports; }
  void OnTriggerStay(Component&) override { ++reports; }
  void OnTriggerExit(Component&) override { ++reports; }
};

void Clean() {
  Log::SetEnabled(false);
  World::Get().Reset();
  Physics::Reset();
}

void BuildField() {
  for (int i = 0; i < 300; ++i) {
    auto* o = GameObject::Create("Block");
    o->GetTransform().SetPosition(
        {static_cast<float>(i % 20) - 10.f, 0.2f, static_cast<float>(i / 20) - 7.f});
    auto* c = o->AddComponent<SphereCollider>();
    c->Radius = 0.2f;
    c->IsTrigger = true;
  }
  for (int i = 0; i < 40; ++i) {
    auto* o = GameObject::Create("Prop");
    const float angle = static_cast<float>(i) * 0.157f;
    o->GetTransform().SetPosition({14.f * std::cos(angle), 0.5f, 14.f * std::sin(angle)});
    auto* c = o->AddComponent<BoxCollider>();
    c->Size = {1.5f, 1.f, 1.5f};
    c->IsTrigger = i % 4 == 0;
  }
}

CapsuleCollider* BuildLeader() {
  auto* leader = GameObject::Create("Leader");
  auto* capsule = leader->AddComponent<CapsuleCollider>();
  capsule->Radius = 1.f;
  capsule->Height = 2.f;
  capsule->Center = {0, 1, 0};
  capsule->IsTrigger = true;
  leader->AddComponent<Counter>();
  return capsule;
}

void Walk(Transform& t, int frame) {
  const float a = static_cast<float>(frame) * (5.f / 30.f) / 8.f;  // 5 units a second on a circle of 8
  t.SetPosition({8.f * std::cos(a), 0, 8.f * std::sin(a)});
}

void BM_PhysicsStep(benchmark::State& state) {
  Clean();
  BuildField();
  auto* leader = BuildLeader();
  Physics::Step();  // every volume is built outside the measured steps
  int frame = 0;
  for (auto _ : state) {
    Walk(leader->GetTransform(), ++frame);
    Physics::Step();
  }
  state.counters["volumes"] = Physics::VolumeCount();
  state.counters["reports"] = leader->GetGameObject().GetComponent<Counter>()->reports;
  Clean();
}

void BM_PhysicsStepLoadedTruck(benchmark::State& state) {
  Clean();
  BuildField();
  auto* leader = BuildLeader();
  auto* truck = GameObject::Create("Truck");
  for (int i = 0; i < 300; ++i) {
    auto* block = GameObject::Create("Block", &truck->GetTransform());
    block->GetTransform().SetLocalPosition({static_cast<float>(i % 5) * 0.4f,
                                            0.4f + static_cast<float>(i / 25) * 0.4f,
                                            static_cast<float>(i / 5 % 5) * 0.4f});
    auto* c = block->AddComponent<BoxCollider>();
    c->Size = Vector3(state.range(0) ? 0.41f : 0.36f);
    c->IsTrigger = true;
  }
  Physics::Step();
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    Walk(leader->GetTransform(), frame);
    Walk(truck->GetTransform(), frame - 10);
    truck->GetTransform().SetEulerAngles({0, static_cast<float>(frame) * 2.f, 0});
    Physics::Step();
  }
  state.counters["volumes"] = Physics::VolumeCount();
  state.counters["overlaps"] = Physics::OverlapCount();
  Clean();
}

void BM_CharacterMove(benchmark::State& state) {
  Clean();
  BuildField();
  auto* leader = GameObject::Create("Leader");
  auto* mover = leader->AddComponent<CharacterMover>();
  mover->Center = {0, 1, 0};
  Physics::Step();
  int frame = 0;
  for (auto _ : state) {
    const float a = static_cast<float>(++frame) * 0.05f;
    // Outward along a spiral, so the walk keeps meeting the ring of props.
    mover->Move({0.17f * std::cos(a) + 0.05f, -9.8f / 30.f, 0.17f * std::sin(a)});
  }
  benchmark::DoNotOptimize(mover->IsGrounded());
  Clean();
}

BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PhysicsStepLoadedTruck)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_CharacterMove)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
