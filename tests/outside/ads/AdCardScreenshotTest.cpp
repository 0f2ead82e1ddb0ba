// The advert cards drawn for real, offscreen: the interstitial with its countdown badge, then its
// close button, the video card's countdown and the banner strip. The pictures are kept
// (ad_card_<name>.png in the test temporary folder) for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "outside/ads/AdCardView.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainLoop.h"
#include "platform/render/GlesRenderer.h"
#include "platform/sdk/ads/DesktopAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "support/HeadlessEngine.h"

namespace af {
namespace {

class GlesRendererAdCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetHeadlessEngine(10);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    RendererConfig config;
    config.Hidden = true;
    if (auto error = renderer_.Init(config); !error.empty())
      GTEST_SKIP() << "no GLES renderer here: " << error;
    DesktopAdSettings settings;
    settings.StartDelay = 0.1f;
    settings.LoadDelay = 0.1f;
    settings.InterstitialSeconds = 3.f;
    settings.VideoSeconds = 12.f;
    network_.Settings() = settings;
    network_.SetWaitsForPlayer(true);
    network_.Initialize();
    network_.CreateBanner("banner");
    network_.LoadInterstitial("interstitial");
    network_.LoadRewarded("video");
    view_ = AdCardView::Create(network_);
    Seconds(0.5f);
  }
  void TearDown() override {
    // The card view and the network's timers point at the network, so they go before it does.
    ProcessState::Reset();
    renderer_.Shutdown();
  }
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 10.f + 0.5f); ++i) MainLoop::Get().RunFrame();
  }
  Bitmap Draw(const std::string& name) {
    renderer_.RenderFrame();
    Bitmap image;
    EXPECT_TRUE(renderer_.ReadFrame(image));
    WritePng(image, (std::filesystem::temp_directory_path() / ("ad_card_" + name + ".png")).string());
    return image;
  }
  // Pixels inside a widget's screen rectangle that are nearly `r, g, b`.
  static int Near(const Bitmap& image, Button* widget, int r, int g, int b) {
    auto* rect = widget->GetGameObject().GetComponent<RectTransform>();
    const UiRect box = rect->WorldRect();
    const float scale = static_cast<float>(image.Width) / 1080.f;
    int n = 0;
    for (int y = static_cast<int>(image.Height - (box.y + box.height) * scale);
         y < image.Height - box.y * scale; ++y)
      for (int x = static_cast<int>(box.x * scale); x < (box.x + box.width) * scale; ++x) {
        if (x < 0 || y < 0 || x >= image.Width || y >= image.Height) continue;
        const uint8_t* p = image.At(x, y);
        if (std::abs(p[0] - r) < 40 && std::abs(p[1] - g) < 40 && std::abs(p[2] - b) < 40) ++n;
      }
    return n;
  }

  GlesRenderer renderer_;
  DesktopAdNetwork network_;
  AdCardView* view_ = nullptr;
};

TEST_F(GlesRendererAdCardTest, TheInterstitialCountsDownThenOffersItsClose) {
  network_.ShowBanner("banner");
  network_.ShowInterstitial("interstitial");
  Seconds(1.f);
  const Bitmap counting = Draw("interstitial_counting");
  EXPECT_FALSE(view_->InterstitialClose()->GetGameObject().ActiveInHierarchy());
  Seconds(2.5f);
  const Bitmap closable = Draw("interstitial_closable");
  ASSERT_TRUE(view_->InterstitialClose()->GetGameObject().ActiveInHierarchy());
  // The close button's white cross is drawn once it is there.
  EXPECT_GT(Near(closable, view_->InterstitialClose(), 255, 255, 255), 20);
  view_->InterstitialClose()->Click();
  Seconds(0.2f);
  network_.ShowRewarded("video");
  Seconds(2.f);
  Draw("video");
  EXPECT_EQ(view_->VideoCountdownText(), "Reward in 10 s");
}

}  // namespace
}  // namespace af
