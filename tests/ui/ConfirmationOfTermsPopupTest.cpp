// The terms confirmation: its fixed text, its two pages, and a yes button that works exactly while
// the agree-to-all switch is on.
#include "ui/ConfirmationOfTermsPopup.h"

#include <gtest/gtest.h>

#include "GdprUiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace af::gdpr_test {
namespace {

class ConfirmationOfTermsPopupTest : public GdprUiTest {};

TEST_F(ConfirmationOfTermsPopupTest, YesWorksOnlyWhileAgreeAllIsOn) {
  Start({});
  auto* popup = Manager().Create<ConfirmationOfTermsPopup>(Popup::ConfirmationOfTermsPopup);
  ASSERT_NE(popup, nullptr);
  int agreed = 0;
  popup->YesEvent.Append([&] { ++agreed; });
  popup->Show();
  Frames(1);
  EXPECT_EQ(popup->_description.Get()->Value, "You can start playing if you agree to the following items.");
  Button& yes = *popup->_yesBtn.Get();
  Toggle& agreeAll = *popup->_agreeAllToggle.Get();
  ASSERT_FALSE(agreeAll.IsOn());
  EXPECT_FALSE(yes.Click());

  agreeAll.SetIsOn(true);
  agreeAll.SetIsOn(false);
  EXPECT_FALSE(yes.Click()) << "switched off again";
  agreeAll.SetIsOn(true);
  EXPECT_TRUE(yes.Click());
  EXPECT_EQ(agreed, 1);
  Settle();
  EXPECT_EQ(Manager().PopupCount(), 0) << "the default action still closes it";
}

TEST_F(ConfirmationOfTermsPopupTest, TheTwoLinksOpenTheTermsAndThePrivacyPolicy) {
  Start({});
  auto* popup = Manager().Create<ConfirmationOfTermsPopup>(Popup::ConfirmationOfTermsPopup);
  ASSERT_NE(popup, nullptr);
  Frames(1);
  popup->_termsOfUseBtn.Get()->Click();
  popup->_privacyPolicyUseBtn.Get()->Click();
  popup->_privacyPolicyUseBtn.Get()->Click();
  EXPECT_EQ(Opened(), (std::vector<std::string>{kTermsUrl, kPrivacyUrl}));
  EXPECT_EQ(Manager().PopupCount(), 1) << "the links leave the popup open";
}

}  // namespace
}  // namespace af::gdpr_test
