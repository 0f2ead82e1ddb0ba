/*
 * Boots the real app in the offscreen video driver, steps its main loop by hand until the game
 * scene has a presenter, then advances frames and saves pictures on request. Boot must succeed
 * before the other calls are of use.
 */
#include "support/ScreenshotGame.h"

#include <cstdlib>

#include "ingame/shared/InGameInstance.h"
#include "platform/core/MainLoop.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"
#include "services/GlobalParameter.h"

namespace af::test {

ScreenshotGame::~ScreenshotGame() {
  app_.reset();
}

std::string ScreenshotGame::Boot(int width, int height, bool autoplay) {
  // Ends an earlier app before the next one is built, so two never exist together.
  app_.reset();
  // The final 0 keeps a video driver already set in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  AppOptions o;
  o.DataDir = dir_.Path().string();
  o.Network = true;
  o.WindowWidth = width;
  o.WindowHeight = height;
  o.Autoplay = autoplay;
  // A screenshot run: the adverts end by themselves, no browser opens.
  o.ScreenshotPath = (std::filesystem::temp_directory_path() / "screenshot_game_unused.png").string();
  app_ = std::make_unique<GameApp>(o);
  if (auto err = app_->Start(); !err.empty()) return err;
  Time::SetFixedStepMode(true);
  // Bounded, so a boot that stalls returns a message instead of looping forever.
  for (int i = 0; i < 400; ++i) {
    MainLoop::Get().RunFrame();
    if (auto* instance = InGameInstance::I(); instance && instance->InGamePresenter) return "";
  }
  return "the game scene did not come";
}

void ScreenshotGame::Frames(int n) {
  for (int i = 0; i < n; ++i) MainLoop::Get().RunFrame();
}

void ScreenshotGame::Seconds(float s) {
  // The cast drops a part frame: 2.5 frames' worth of time runs 2.
  Frames(static_cast<int>(s * static_cast<float>(GlobalParameter::Fps)));
}

Bitmap ScreenshotGame::Capture(const std::string& file) {
  Bitmap image;
  IRenderer* renderer = app_ ? app_->Renderer() : nullptr;
  if (!renderer) return image;
  renderer->RenderFrame();
  if (!renderer->ReadFrame(image)) return image;
  WritePng(image, (std::filesystem::temp_directory_path() / file).string());
  return image;
}

}  // namespace af::test
