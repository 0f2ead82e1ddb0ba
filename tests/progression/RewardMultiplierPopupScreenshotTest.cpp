// The diamond multiplier offer drawn for real, offscreen, mid-countdown over an empty canvas: its
// window, its two amounts and its buttons are in the picture, clear of the bottom of the screen
// where the banner sits, in a portrait and a landscape window (reward_multiplier_popup*.png in the
// test temporary folder).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/ProcessState.h"
#include "base/Service.h"
#include "data/ZnDataManagerModel.h"
#include "platform/core/GameObject.h"
#include "platform/render/Bitmap.h"
#include "platform/render/GlesRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "progression/RewardMultiplierPopup.h"
#include "progression/RewardMultiplierTestSupport.h"
#include "support/HeadlessStage.h"
#include "ui/WideScreenResize.h"

namespace af {
namespace {

struct WindowSize {
  int Width, Height;
  const char* File;
};

class GlesRendererRewardMultiplierPopup : public test::HeadlessStageTest,
                                          public ::testing::WithParamInterface<WindowSize> {};

TEST_P(GlesRendererRewardMultiplierPopup, ShowsBothAmountsAndItsButtonsMidCountdown) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  GlesRenderer renderer;
  RendererConfig config;
  config.Hidden = true;
  config.Width = GetParam().Width;
  config.Height = GetParam().Height;
  if (auto error = renderer.Init(config); !error.empty()) GTEST_SKIP() << "no GLES renderer here: " << error;
  ZnDataManagerModel& m = Model();
  test::AddMultiplierRows(m);
  test::FillServices(m);

  auto* canvasObj = GameObject::Create("Canvas");
  canvasObj->AddComponent<Canvas>();
  canvasObj->AddComponent<RectTransform>()->StretchToParent();
  // As the game's progression canvas is set up.
  canvasObj->AddComponent<WideScreenResize>();
  auto* popup = RewardMultiplierPopup::Build(canvasObj->GetTransform());
  popup->Init(5);
  popup->ShowMultiplyPopup(nullptr, nullptr);
  Frames(60);  // two seconds: fully open, the bar part run down
  EXPECT_FLOAT_EQ(popup->Scale(), 1.f);
  EXPECT_LT(popup->Remaining(), 0.8f);
  EXPECT_GT(popup->Remaining(), 0.4f);

  renderer.RenderFrame();
  Bitmap image;
  ASSERT_TRUE(renderer.ReadFrame(image));
  WritePng(image, (std::filesystem::temp_directory_path() / GetParam().File).string());
  // The window's light pixels and the purple video button are on screen; the bottom eighth, where
  // the banner goes, is left clear.
  int light = 0, purple = 0, lowest = 0;
  for (int y = 0; y < image.Height; ++y)
    for (int x = 0; x < image.Width; ++x) {
      const uint8_t* p = image.At(x, y);
      const bool isLight = p[0] > 230 && p[1] > 220 && p[2] > 190;
      if (isLight) ++light;
      if (p[0] > 140 && p[0] < 200 && p[1] < 100 && p[2] > 160) ++purple;
      if (isLight) lowest = std::max(lowest, y);
    }
  // Shares of the picture, so portrait and landscape windows are held to the same measure.
  const int pixels = image.Width * image.Height;
  EXPECT_GT(light, pixels / 25);
  EXPECT_GT(purple, pixels / 250);
  // Rows are read top-down: the window ends above the banner's strip.
  EXPECT_LT(lowest, image.Height * 7 / 8);
  ProcessState::Reset();
  renderer.Shutdown();
}

INSTANTIATE_TEST_SUITE_P(Windows, GlesRendererRewardMultiplierPopup,
                         ::testing::Values(WindowSize{540, 960, "reward_multiplier_popup.png"},
                                           WindowSize{1280, 720, "reward_multiplier_popup_landscape.png"}));

}  // namespace
}  // namespace af
