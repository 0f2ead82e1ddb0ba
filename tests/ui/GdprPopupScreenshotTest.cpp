// The settings screens drawn for real, offscreen. In the data settings, where the yes button goes,
// the grey stand-in shows while sharing is off and the green button once it is on; the switch's
// track turns green with it; the partner rows' captions are in the list. The gear of the settings
// button and the settings popup's links are drawn. The pictures are kept (gdpr_config_off.png,
// gdpr_config_on.png, setting_button.png and config_popup.png in the test temporary folder) for a
// person to look at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "GdprUiTestSupport.h"
#include "platform/device/Screen.h"
#include "platform/render/Bitmap.h"
#include "platform/render/GlesRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "services/PlayerService.h"
#include "ui/ConfigPopup.h"
#include "ui/GDPRConfigPopup.h"
#include "ui/PartnerLinkCell.h"

namespace af::gdpr_test {
namespace {

struct Rgb {
  int r, g, b;
};

class GlesRendererGdprPopupTest : public GdprUiTest {
 protected:
  void SetUp() override {
    GdprUiTest::SetUp();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    RendererConfig config;
    config.Hidden = true;
    const std::string error = renderer_.Init(config);
    if (!error.empty()) GTEST_SKIP() << "no GLES renderer here: " << error;
  }
  void TearDown() override {
    GdprUiTest::TearDown();
    renderer_.Shutdown();
  }
  af::Bitmap Draw(const std::string& name) {
    Settle();
    renderer_.RenderFrame();
    af::Bitmap image;
    EXPECT_TRUE(renderer_.ReadFrame(image));
    WritePng(image, ::testing::TempDir() + name + ".png");
    return image;
  }
  // The colour at a point of a widget, given as fractions of its rectangle.
  static Rgb At(const af::Bitmap& image, const GameObject& widget, Vector2 at) {
    const UiRect r = widget.GetComponent<RectTransform>()->WorldRect();
    const Canvas* canvas = Canvas::Of(*widget.GetComponent<RectTransform>());
    const Vector2 p = canvas->CanvasToScreen({r.x + r.width * at.x, r.y + r.height * at.y});
    const uint8_t* px = image.At(static_cast<int>(p.x), static_cast<int>(p.y));
    return {px[0], px[1], px[2]};
  }
  static bool Green(Rgb c) { return c.g > c.r + 60 && c.g > c.b + 60; }
  static bool Grey(Rgb c) { return std::abs(c.r - c.g) < 25 && std::abs(c.g - c.b) < 25 && c.r > 150; }
  // Pixels of the link caption's blue inside a widget's rectangle.
  static int BluePixels(const af::Bitmap& image, const GameObject& widget) {
    return Count(image, widget,
                 [](const uint8_t* p) { return p[2] > 170 && p[0] < 130 && p[2] > p[1] + 50; });
  }
  template <class Test>
  static int Count(const af::Bitmap& image, const GameObject& widget, Test test) {
    const UiRect r = widget.GetComponent<RectTransform>()->WorldRect();
    const Canvas* canvas = Canvas::Of(*widget.GetComponent<RectTransform>());
    const Vector2 a = canvas->CanvasToScreen(r.Min()), b = canvas->CanvasToScreen(r.Max());
    int count = 0;
    for (int y = static_cast<int>(b.y); y < static_cast<int>(a.y); ++y)
      for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x) {
        if (test(image.At(x, y))) ++count;
      }
    return count;
  }

  GlesRenderer renderer_;
};

TEST_F(GlesRendererGdprPopupTest, TheYesButtonAndTheSwitchShowTheSharingChoice) {
  Options o;
  o.ads = false;
  o.partnerLinks = {{"Ad mediation", "https://partners.example.invalid/ads"},
                    {"Analytics", "https://partners.example.invalid/analytics"}};
  Start(o);
  Service::Player().SetShareMyData(false);
  auto* popup = Manager().Create<GDPRConfigPopup>(Popup::GDPRConfigPopup);
  ASSERT_NE(popup, nullptr);
  GameObject& stand = *popup->_disableImageObject.Get();
  GameObject& track = popup->_shareMyDataToggle.Get()->GetGameObject();

  const af::Bitmap off = Draw("gdpr_config_off");
  EXPECT_TRUE(Grey(At(off, stand, {0.12f, 0.5f})));
  EXPECT_FALSE(Green(At(off, track, {0.3f, 0.5f})));
  ASSERT_EQ(popup->Cells().size(), 2u);
  for (const auto& cell : popup->Cells()) EXPECT_GT(BluePixels(off, cell.Get()->GetGameObject()), 100);

  popup->_shareMyDataToggle.Get()->SetIsOn(true);
  const af::Bitmap on = Draw("gdpr_config_on");
  EXPECT_TRUE(Green(At(on, popup->_yesBtn.Get()->GetGameObject(), {0.12f, 0.5f})));
  EXPECT_TRUE(Green(At(on, track, {0.3f, 0.5f})));
}

TEST_F(GlesRendererGdprPopupTest, TheGearButtonAndTheSettingsLinksAreDrawn) {
  Start({});
  Manager().ShowSetting();
  const af::Bitmap button = Draw("setting_button");
  GameObject& gear = Panel()._settingBtn.Get()->GetGameObject();
  // The dark gear glyph inside the white disc.
  const int ink = Count(button, gear, [](const uint8_t* p) { return p[0] < 90 && p[1] < 70 && p[2] < 50; });
  EXPECT_GT(ink, 300);

  Panel().ShowConfigPopup();
  auto* popup = Top<ConfigPopup>();
  ASSERT_NE(popup, nullptr);
  const af::Bitmap settings = Draw("config_popup");
  for (const auto* b : {&popup->_termsOfUseBtn, &popup->_privacyPolicyBtn, &popup->_contactUsBtn})
    EXPECT_GT(BluePixels(settings, b->Get()->GetGameObject()), 100);
}

}  // namespace
}  // namespace af::gdpr_test
