// What drawing costs: one whole frame at 540 x 960 offscreen with 1,000 instanced blocks, 100 ants
// (body, head, six legs, a blob shadow each, walking) and one particle burst, through the GLES
// renderer with glFinish so that the GPU's work is counted; and the same frame under the null
// renderer, which is the cost of the scene walk alone. Set AF_RENDER_BENCH_PNG to a path to keep a
// picture of the benchmarked frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "BenchFrames.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainLoop.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/GlesRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace af {
namespace {

// Walks its ant round a small circle, so every frame has moved transforms to draw.
class BenchWalker : public Component {
 public:
  explicit BenchWalker(float phase) : phase_(phase) {}

 protected:
  // Moves the ant one radian per second of game time on a circle of radius 1. The yaw is the
  // negated phase so that the head, on the ant's +Z side, points along the path: at phase 0 the
  // ant sits at +X heading +Z with yaw 0, and a quarter turn later it sits at +Z heading -X with
  // yaw -90.
  void Update() override {
    phase_ += Time::DeltaTime();
    Transform& t = GetTransform();
    t.SetLocalPosition(centre_ + Vector3(std::cos(phase_), 0.f, std::sin(phase_)));
    t.SetLocalEulerAngles(Vector3(0.f, -glm::degrees(phase_), 0.f));
  }
  // Keeps the spot BuildScene gave the ant. Update offsets from this fixed centre and not from the
  // current position, so the circle doesn't drift.
  void Start() override { centre_ = GetTransform().LocalPosition(); }

 private:
  float phase_;
  Vector3 centre_{0.f};
};

// Restarts its burst whenever it has died out, so every frame has one.
class BurstKeeper : public Component {
 protected:
  void LateUpdate() override {
    auto* ps = GetGameObject().GetComponent<ParticleSystem>();
    if (ps && !ps->IsAlive()) ps->Play();
  }
};

// Builds the same scene for both benchmarks, starting from an emptied world because each
// repetition calls it again. The fixed seed starts every build from the same random state.
void BuildScene() {
  World::Get().Reset();
  Random::InitState(3);
  GameObject* cameraObject = World::Get().CreateGameObject("Main Camera");
  cameraObject->GetTransform().SetPosition(Vector3(0.f, 22.f, -20.f));
  cameraObject->GetTransform().LookAt(Vector3(0.f, 0.f, 2.f));
  cameraObject->AddComponent<Camera>();

  auto ground = std::make_shared<Mesh>(Mesh::Box(Vector3(60.f, 0.2f, 60.f), Color(0.55f, 0.8f, 0.4f)));
  World::Get().CreateGameObject("Ground")->AddComponent<MeshRenderer>(ground, std::make_shared<Material>());
  // Half the slab's 0.2 thickness, which puts its top at y = 0, where the ants and the lowest
  // blocks stand.
  World::Get().Find("Ground")->GetTransform().SetPosition(Vector3(0.f, -0.1f, 0.f));

  // One mesh and five materials serve all the blocks; sharing them is what lets the blocks be
  // drawn as instances.
  auto block = std::make_shared<Mesh>(Mesh::Box(Vector3(0.35f)));
  std::vector<std::shared_ptr<Material>> blockColours;
  for (const Color& c : {Color(0.95f, 0.35f, 0.3f), Color(1.f, 0.8f, 0.2f), Color(0.4f, 0.7f, 1.f),
                         Color(0.85f, 0.5f, 0.9f), Color(0.95f, 0.6f, 0.3f)})
    blockColours.push_back(std::make_shared<Material>(c));
  for (int i = 0; i < 1000; ++i) {
    GameObject* b = World::Get().CreateGameObject("Block");
    // Stacks of blocks in a 25 x 8 grid, five high.
    const int column = i / 5;
    // Block 137 is in column 27 at level 2, so it lands at x = -9 + 2 * 0.75 = -7.5, y = 0.175 + 2
    // * 0.36 = 0.895 and z = 6 + 0.75 = 6.75. The 0.36 step leaves a gap of 0.01 between the 0.35
    // cubes.
    b->GetTransform().SetPosition(
        Vector3(-9.f + (column % 25) * 0.75f, 0.175f + (i % 5) * 0.36f, 6.f + (column / 25) * 0.75f));
    // With five colours and stacks of five, each level of the stacks has a single colour.
    b->AddComponent<MeshRenderer>(block, blockColours[static_cast<size_t>(i) % blockColours.size()]);
  }

  auto body = std::make_shared<Mesh>(Mesh::Capsule(0.22f, 0.8f, 10, 3, Color(0.2f, 0.15f, 0.12f)));
  auto head = std::make_shared<Mesh>(Mesh::Sphere(0.2f, 10, 6, Color(0.25f, 0.18f, 0.14f)));
  auto leg = std::make_shared<Mesh>(Mesh::Cylinder(0.04f, 0.45f, 6, Color(0.15f, 0.1f, 0.08f)));
  auto antMaterial = std::make_shared<Material>();
  for (int i = 0; i < 100; ++i) {
    GameObject* ant = World::Get().CreateGameObject("Ant");
    ant->GetTransform().SetPosition(Vector3(-9.f + (i % 10) * 2.f, 0.f, -8.f + (i / 10) * 1.4f));
    ant->AddComponent<BlobShadow>(0.45f, 0.4f);
    // Different starting phases keep the ants from moving in unison.
    ant->AddComponent<BenchWalker>(0.37f * static_cast<float>(i));
    GameObject* b = World::Get().CreateGameObject("Body", &ant->GetTransform());
    b->GetTransform().SetLocalPosition(Vector3(0.f, 0.3f, 0.f));
    // Lays the upright capsule down along Z, the walking direction.
    b->GetTransform().SetLocalEulerAngles(Vector3(90.f, 0.f, 0.f));
    b->AddComponent<MeshRenderer>(body, antMaterial);
    GameObject* h = World::Get().CreateGameObject("Head", &ant->GetTransform());
    h->GetTransform().SetLocalPosition(Vector3(0.f, 0.38f, 0.5f));
    h->AddComponent<MeshRenderer>(head, antMaterial);
    for (int l = 0; l < 6; ++l) {
      GameObject* g = World::Get().CreateGameObject("Leg", &ant->GetTransform());
      // Legs 0 to 2 go on the -X side and 3 to 5 on the +X side, with the tilt mirrored; l % 3
      // spaces each row at z = -0.2, 0 and 0.2.
      const float side = l < 3 ? -1.f : 1.f;
      g->GetTransform().SetLocalPosition(Vector3(0.22f * side, 0.15f, -0.2f + 0.2f * (l % 3)));
      g->GetTransform().SetLocalEulerAngles(Vector3(0.f, 0.f, 60.f * side));
      g->AddComponent<MeshRenderer>(leg, antMaterial);
    }
  }

  GameObject* effect = World::Get().CreateGameObject("Crush");
  effect->GetTransform().SetPosition(Vector3(0.f, 0.5f, 0.f));
  effect->AddComponent<ParticleSystem>(ParticleSettings::Burst(Color(1.f, 0.8f, 0.2f), 24));
  effect->AddComponent<BurstKeeper>();
}

// Fixed steps advance the animation equally per frame, however long the drawing takes.
void StartClock() {
  MainLoop::Get().Reset();
  Time::Reset();
  Time::SetFixedStepMode(true);
  Time::SetTargetFrameRate(30);
}

void BM_RenderedFrame(benchmark::State& state) {
  // Has to be set before Init, since SDL reads it when its video starts.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  GlesRenderer renderer;
  RendererConfig config;
  config.Width = 540;
  config.Height = 960;
  config.Hidden = true;
  if (const std::string error = renderer.Init(config); !error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  BuildScene();
  StartClock();
  bench::RunDrawnFrames(state, renderer);
  // These counts describe the last frame drawn, not an average, and are read before Shutdown.
  const DrawStats& stats = renderer.LastFrameStats();
  state.counters["draws"] = stats.DrawCalls;
  state.counters["instances"] = stats.Instances;
  state.counters["shadows"] = stats.Shadows;
  state.counters["particles"] = stats.Particles;
  // The read-back comes after the measured loop, so it adds nothing to the frame times.
  if (const char* png = std::getenv("AF_RENDER_BENCH_PNG")) {
    Bitmap image;
    if (renderer.ReadFrame(image)) WritePng(image, png);
  }
  World::Get().Reset();
  renderer.Shutdown();
}
BENCHMARK(BM_RenderedFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Has its own loop because RunDrawnFrames takes a GlesRenderer and calls glFinish, which needs a
// GL context. There are no warm-up frames here, and the time includes the MainLoop update that
// moves the ants.
void BM_NullRendererFrame(benchmark::State& state) {
  NullRenderer renderer;
  renderer.Init({});
  BuildScene();
  StartClock();
  for (auto _ : state) {
    MainLoop::Get().RunFrame();
    renderer.RenderFrame();
  }
  World::Get().Reset();
}
BENCHMARK(BM_NullRendererFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace af
