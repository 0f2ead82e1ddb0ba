// The diamond multiplier offer drawn for real, offscreen, mid-countdown over an empty canvas: its
// window, its two amounts and its buttons are in the picture, clear of the bottom of the screen
// where the banner sits (reward_multiplier_popup.png in the test temporary folder).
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
#include "support/HeadlessStage.h"

namespace af {
namespace {

class GlesRendererRewardMultiplierPopup : public test::HeadlessStageTest {};

TEST_F(GlesRendererRewardMultiplierPopup, ShowsBothAmountsAndItsButtonsMidCountdown) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  GlesRenderer renderer;
  RendererConfig config;
  config.Hidden = true;
  if (auto error = renderer.Init(config); !error.empty()) GTEST_SKIP() << "no GLES renderer here: " << error;
  ZnDataManagerModel& m = Model();
  for (auto [id, key, number] :
       {std::tuple<int32_t, const char*, float>{1, "multiply_gem_popup_countdown_time", 5.f},
        {2, "multiply_gem_popup_value", 50.f}}) {
    ParameterEntity row{};
    row.Id = id;
    row.Keyword = key;
    row.Number = number;
    m.ParameterList.push_back(row);
  }
  WordEntity title{};
  title.Id = 1;
  title.Keyword = "multiply_gem_reward_popup_title";
  title.Text = "More gems!";
  m.WordList.push_back(title);
  test::FillServices(m);

  auto* canvasObj = GameObject::Create("Canvas");
  canvasObj->AddComponent<Canvas>();
  canvasObj->AddComponent<RectTransform>()->StretchToParent();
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
  WritePng(image, (std::filesystem::temp_directory_path() / "reward_multiplier_popup.png").string());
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
  EXPECT_GT(light, 20000);
  EXPECT_GT(purple, 2000);
  // Rows are read top-down: the window ends above the banner's strip.
  EXPECT_LT(lowest, image.Height * 7 / 8);
  ProcessState::Reset();
  renderer.Shutdown();
}

}  // namespace
}  // namespace af
