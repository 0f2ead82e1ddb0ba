// What a popup's 3-D preview costs: one frame at 540 x 960 offscreen of the skin screen's room with a
// skin model, through the GLES renderer with glFinish, with 0, 1 or 2 previews of another skin each
// drawn into its own 1024 x 1024 target (24-bit depth) and shown by a raw image.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "BenchFrames.h"
#include "app/Components.h"
#include "app/ProcessState.h"
#include "data/records/SkinRecords.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainLoop.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/GlesRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "skin/SkinPreview.h"

namespace af {
namespace {

void BM_SkinScreenFrameWithPreviews(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ProcessState::Reset();
  GlesRenderer renderer;
  RendererConfig config;
  config.Hidden = true;
  if (auto error = renderer.Init(config); !error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  RegisterAllComponents();
  Resources::Instantiate("Prefabs/SkinRoom/Room");
  Resources::Instantiate("Prefabs/Skin/Worker");
  auto* cameraObj = GameObject::Create("Main Camera");
  cameraObj->GetTransform().SetPosition({0.f, 2.1f, -6.4f});
  cameraObj->AddComponent<Camera>();
  auto* canvasObj = GameObject::Create("Canvas");
  canvasObj->AddComponent<Canvas>();
  canvasObj->AddComponent<RectTransform>()->StretchToParent();

  std::vector<std::unique_ptr<SkinPreview>> previews;
  for (int i = 0; i < state.range(0); ++i) {
    auto* picture = GameObject::Create("Preview", &canvasObj->GetTransform())->AddComponent<RectTransform>();
    picture->SizeDelta = {600.f, 600.f};
    auto* raw = picture->GetGameObject().AddComponent<RawImage>();
    auto preview = std::make_unique<SkinPreview>();
    preview->Init(raw);
    SkinEntity skin;
    skin.Name = i == 0 ? "GoldenAnt" : "RobotAnt";
    preview->Place(skin);
    previews.push_back(std::move(preview));
  }
  MainLoop::Get().Reset();
  Time::Reset();
  Time::SetFixedStepMode(true);
  Time::SetTargetFrameRate(30);
  bench::RunDrawnFrames(state, renderer);
  previews.clear();
  ProcessState::Reset();
  renderer.Shutdown();
}
BENCHMARK(BM_SkinScreenFrameWithPreviews)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace af
