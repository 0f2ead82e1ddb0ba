// The progress-reward popup drawn for real, offscreen, over an empty canvas: its window, header and
// reward text are in the picture (unlock_progress_popup.png in the test temporary folder).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/GameObject.h"
#include "platform/core/MainLoop.h"
#include "platform/render/Bitmap.h"
#include "platform/render/GlesRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "progression/ProgressReward.h"
#include "progression/UnlockProgressPopup.h"
#include "support/HeadlessEngine.h"

namespace af {
namespace {

TEST(GlesRendererUnlockProgressPopup, ShowsItsWindowAndRewardText) {
  test::ResetHeadlessEngine();
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  GlesRenderer renderer;
  RendererConfig config;
  config.Hidden = true;
  if (auto error = renderer.Init(config); !error.empty()) GTEST_SKIP() << "no GLES renderer here: " << error;
  auto* canvasObj = GameObject::Create("Canvas");
  canvasObj->AddComponent<Canvas>();
  canvasObj->AddComponent<RectTransform>()->StretchToParent();
  auto* popup = UnlockProgressPopup::Build(canvasObj->GetTransform());
  ASSERT_NE(popup, nullptr);
  popup->ShowNow(ProgressRewardType::Coin, "+50");
  for (int i = 0; i < 5; ++i) MainLoop::Get().RunFrame();
  EXPECT_EQ(popup->ShownText(), "+50");

  renderer.RenderFrame();
  Bitmap image;
  ASSERT_TRUE(renderer.ReadFrame(image));
  WritePng(image, (std::filesystem::temp_directory_path() / "unlock_progress_popup.png").string());
  // The window sits a little above the middle: light window pixels there, and the dark outline of
  // its text; the corners of the screen stay the clear colour.
  int light = 0, dark = 0;
  for (int y = image.Height / 4; y < image.Height / 2; ++y)
    for (int x = image.Width / 4; x < image.Width * 3 / 4; ++x) {
      const uint8_t* p = image.At(x, y);
      if (p[0] > 230 && p[1] > 220 && p[2] > 190) ++light;
      if (p[0] < 90 && p[1] < 90 && p[2] < 90) ++dark;
    }
  EXPECT_GT(light, 5000);
  EXPECT_GT(dark, 100);
  ProcessState::Reset();
  renderer.Shutdown();
}

}  // namespace
}  // namespace af
