#pragma once
// The terms confirmation of a first start in a GDPR time zone: links to the terms and the privacy
// policy, and a yes button that works only while the agree-to-all switch is on.
#include <string_view>

#include "platform/core/Ref.h"
#include "ui/BasePopup.h"

namespace af {

class Toggle;

class ConfirmationOfTermsPopup : public BasePopup {
 public:
  static constexpr std::string_view Description =
      "You can start playing if you agree to the following items.";

  Ref<Button> _termsOfUseBtn, _privacyPolicyUseBtn;
  Ref<Toggle> _agreeAllToggle;
  float InputInterval = 0.5f;

  void OnClickTermsOfUse();
  void OnClickPrivacyPolicy();

 protected:
  void Awake() override;

 private:
  void FollowAgreeAll(bool isOn);
};

}  // namespace af
