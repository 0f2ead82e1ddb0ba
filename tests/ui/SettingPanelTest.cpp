// The settings button: where it shows, what its tap opens, which buttons the settings popup has, and
// how the banner and the button come back when the data settings close.
#include "ui/SettingPanel.h"

#include <gtest/gtest.h>

#include "GdprUiTestSupport.h"
#include "platform/ui/Button.h"
#include "ui/ConfigPopup.h"
#include "ui/GDPRConfigPopup.h"

namespace af::gdpr_test {
namespace {

class SettingPanelTest : public GdprUiTest {
 protected:
  Button& SettingButton() { return *Panel()._settingBtn.Get(); }
  // Counts a missing button as not visible, and also one that is active itself but sits under an
  // inactive parent.
  static bool Visible(const Ref<Button>& b) {
    return b.Get() && b.Get()->GetGameObject().ActiveInHierarchy();
  }
};

TEST_F(SettingPanelTest, TheButtonShowsOnlyInGdprTimeZones) {
  struct Case {
    const char* zone;
    bool shown;
  } cases[] = {{"Europe/Paris", true}, {"Europe/Moscow", false}, {"Asia/Tokyo", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zone);
    // All cases run in one test body, so the world of the previous zone has to go before Start
    // builds the next one.
    World::Get().Reset();
    Options o;
    o.zone = c.zone;
    o.ads = false;
    Start(o);
    ASSERT_NE(Manager().Setting(), nullptr);
    EXPECT_FALSE(Panel().IsShown()) << "hidden until the game screen asks for it";
    Manager().ShowSetting();
    // Showing is only a request: ShowSetting is called in every zone, and outside the GDPR zones
    // the panel stays hidden all the same. Europe/Moscow shows that a zone's "Europe/" prefix is
    // not enough.
    EXPECT_EQ(Panel().IsShown(), c.shown);
    Manager().HideSetting();
    EXPECT_FALSE(Panel().IsShown());
  }
}

TEST_F(SettingPanelTest, ATapOpensTheSettingsAndTheButtonReturnsWhenTheyClose) {
  Start({});
  Manager().ShowSetting();
  Frames(1);
  ASSERT_TRUE(SettingButton().Click());
  auto* config = Top<ConfigPopup>();
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->Type(), Popup::ConfigPopup);
  EXPECT_FALSE(Panel().IsShown()) << "hidden while its popup is open";
  // Click reports whether the tap was taken. The refusal is what keeps a double tap from opening a
  // second popup, as the count below confirms.
  EXPECT_FALSE(SettingButton().Click()) << "a hidden button takes no second tap";
  EXPECT_EQ(Manager().PopupCount(), 1);

  Frames(1);
  ASSERT_TRUE(config->_closeBtn.Get());
  config->_closeBtn.Get()->Click();
  Settle();
  EXPECT_EQ(Manager().PopupCount(), 0);
  EXPECT_TRUE(Panel().IsShown());
}

// Each button needs both a GDPR zone and its own parameter at exactly 1: the row with 2 and 2
// shows neither button, and Tokyo shows neither although both parameters are 1.
TEST_F(SettingPanelTest, TheSettingsOfferMailAndDataSettingsOnlyWhereSwitchedOn) {
  struct Case {
    const char* zone;
    float contactUs, dataSetting;
    bool contactShown, dataShown;
  } cases[] = {
      {"Europe/Berlin", 1, 1, true, true},  {"Europe/Berlin", 1, 0, true, false},
      {"Europe/Berlin", 0, 1, false, true}, {"Europe/Berlin", 2, 2, false, false},
      {"Asia/Tokyo", 1, 1, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.zone << " contact=" << c.contactUs << " data=" << c.dataSetting);
    World::Get().Reset();
    Options o;
    o.zone = c.zone;
    o.ads = false;
    o.params = {{"is_show_eu_contact_us_btn", c.contactUs}, {"is_show_eu_data_setting_btn", c.dataSetting}};
    Start(o);
    // Opens the popup by a direct call instead of a tap, because in the Tokyo case there is no
    // visible button to tap.
    Panel().ShowConfigPopup();
    auto* config = Top<ConfigPopup>();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(Visible(config->_contactUsBtn), c.contactShown);
    EXPECT_EQ(Visible(config->_dataSettingBtn), c.dataShown);
    // These two are expected in every row, whatever the zone and the parameters.
    EXPECT_TRUE(Visible(config->_termsOfUseBtn));
    EXPECT_TRUE(Visible(config->_privacyPolicyBtn));
  }
}

// Two popups overlap here: the tap opens the data settings while the settings popup is still
// closing. The button must wait for the later of the two to close, not for the first.
TEST_F(SettingPanelTest, TheDataSettingsHideTheBannerAndClosingThemBringsBackBannerAndButton) {
  Start({});
  ShowBanner();
  Manager().ShowSetting();
  Frames(1);
  SettingButton().Click();
  auto* config = Top<ConfigPopup>();
  ASSERT_NE(config, nullptr);
  Frames(1);
  ASSERT_TRUE(config->_dataSettingBtn.Get()->Click());
  auto* data = Top<GDPRConfigPopup>();
  ASSERT_NE(data, nullptr);
  // Checked before any further frame, so the banner has to go in the tap itself and not after an
  // animation.
  EXPECT_FALSE(BannerShown());
  Settle();
  EXPECT_EQ(Manager().OpenPopups().size(), 1u) << "the settings popup closed behind the data settings";
  EXPECT_FALSE(Panel().IsShown())
      << "the settings closing does not bring the button back while data settings are open";

  // Gives the data settings a frame of their own before the tap on the close button.
  Frames(1);
  data->_closeBtn.Get()->Click();
  Settle();
  EXPECT_EQ(Manager().PopupCount(), 0);
  EXPECT_TRUE(BannerShown());
  EXPECT_TRUE(Panel().IsShown());
}

// With ads off there is no banner to hide or restore, and both steps must cope with that.
// ShowSetting is not called here, so the visible button at the end comes from closing the popup.
TEST_F(SettingPanelTest, WithoutAdsTheDataSettingsOpenAndCloseAllTheSame) {
  Options o;
  o.ads = false;
  Start(o);
  Panel().ShowGDPRConfigPopup();
  auto* data = Top<GDPRConfigPopup>();
  ASSERT_NE(data, nullptr);
  data->Hide();
  Settle();
  EXPECT_EQ(Manager().PopupCount(), 0);
  EXPECT_TRUE(Panel().IsShown());
}

}  // namespace
}  // namespace af::gdpr_test
