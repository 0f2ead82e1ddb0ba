#pragma once
// The settings popup: the terms and privacy pages, the support mail and, in GDPR time zones, the
// way to the data settings. The support-mail and data-settings buttons appear only where the master
// data switches them on.
#include "platform/core/Ref.h"
#include "platform/core/Subject.h"
#include "ui/BasePopup.h"

namespace af {

class ConfigPopup : public BasePopup {
 public:
  Ref<Button> _termsOfUseBtn, _privacyPolicyBtn, _contactUsBtn, _dataSettingBtn;
  float InputInterval = 0.5f;

  // A tap on the data-settings button; completes when the popup is destroyed.
  Subject<Unit>& OnClickDataSetting() { return _onClickDataSetting; }

  void OnClickTermsofUse();
  void OnClickPrivacyPolicy();
  void OnClickContactUs();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Subject<Unit> _onClickDataSetting;
};

}  // namespace af
