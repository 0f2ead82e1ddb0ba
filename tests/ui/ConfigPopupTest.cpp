// The settings popup's links: each button opens its page or mail once per short while, whatever the
// player's tapping speed, and each button has a filter of its own.
#include "ui/ConfigPopup.h"

#include <gtest/gtest.h>

#include "GdprUiTestSupport.h"
#include "platform/ui/Button.h"

namespace af::gdpr_test {
namespace {

class ConfigPopupTest : public GdprUiTest {
 protected:
  ConfigPopup* Open() {
    Start({});
    auto* popup = Manager().Create<ConfigPopup>(Popup::ConfigPopup);
    Frames(1);
    return popup;
  }
};

TEST_F(ConfigPopupTest, ThreeTapsWithinFourTenthsOfASecondOpenThePageOnce) {
  ConfigPopup* opened = Open();
  ASSERT_NE(opened, nullptr);
  ConfigPopup& popup = *opened;
  Button& terms = *popup._termsOfUseBtn.Get();
  terms.Click();
  Frames(6);  // 0.2 s
  terms.Click();
  Frames(6);  // 0.4 s after the first tap
  terms.Click();
  EXPECT_EQ(Opened(), (std::vector<std::string>{kTermsUrl}));
  Frames(4);  // past half a second after the first tap that passed
  terms.Click();
  EXPECT_EQ(Opened().size(), 2u);
}

TEST_F(ConfigPopupTest, EachButtonFiltersItsOwnTaps) {
  ConfigPopup* opened = Open();
  ASSERT_NE(opened, nullptr);
  ConfigPopup& popup = *opened;
  popup._termsOfUseBtn.Get()->Click();
  popup._privacyPolicyBtn.Get()->Click();
  popup._contactUsBtn.Get()->Click();
  ASSERT_EQ(Opened().size(), 3u);
  EXPECT_EQ(Opened()[0], kTermsUrl);
  EXPECT_EQ(Opened()[1], kPrivacyUrl);
  EXPECT_EQ(Opened()[2],
            "mailto:support@antfeast.example.invalid?subject=Antfeast%20support&body=OS%3A%20TestOS%201.0");
}

TEST_F(ConfigPopupTest, TheDataSettingsTapIsReportedOnceAndTheStreamEndsWithThePopup) {
  ConfigPopup* opened = Open();
  ASSERT_NE(opened, nullptr);
  ConfigPopup& popup = *opened;
  int taps = 0;
  bool completed = false;
  Disposable sub = popup.OnClickDataSetting().Subscribe([&] { ++taps; }, [&] { completed = true; });
  popup._dataSettingBtn.Get()->Click();
  popup._dataSettingBtn.Get()->Click();
  EXPECT_EQ(taps, 1);
  popup.Hide();
  Settle();
  EXPECT_TRUE(completed);
}

}  // namespace
}  // namespace af::gdpr_test
