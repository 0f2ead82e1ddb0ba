/*
 * Wires the settings popup: Awake decides which of the privacy buttons appear and subscribes all
 * four. Three of them open a page or a mail directly, while a data-settings tap is only passed on
 * as a notification, so whoever holds the popup decides what follows.
 */
#include "ui/ConfigPopup.h"

#include "base/Service.h"
#include "platform/core/GameObject.h"
#include "platform/device/UrlOpener.h"
#include "platform/ui/Button.h"
#include "services/GlobalWord.h"
#include "services/ParameterService.h"
#include "ui/GDPRService.h"
#include "ui/InputInterval.h"

namespace af {

namespace {

bool GdprZone() {
  return Service::GDPR().IsGDPRTimeZone();
}

bool ParamOn(std::string_view key) {
  // Only exactly 1 switches a button on; 0, 2 or 0.5 leave it hidden.
  return Param(key) == 1.f;
}

}  // namespace

void ConfigPopup::Awake() {
  BasePopup::Awake();
  const bool gdpr = GdprZone();
  SetButtonVisible(_contactUsBtn, gdpr && ParamOn("is_show_eu_contact_us_btn"));
  SetButtonVisible(_dataSettingBtn, gdpr && ParamOn("is_show_eu_data_setting_btn"));

  auto& d = Disposables();
  // af::InputInterval is the shared click helper, while the bare InputInterval is this popup's own
  // interval. The subscriptions capture this, so they are kept in Disposables and end with the
  // popup.
  d.Add(af::InputInterval::OnClick(_termsOfUseBtn.Get(), InputInterval, [this] { OnClickTermsofUse(); }));
  d.Add(
      af::InputInterval::OnClick(_privacyPolicyBtn.Get(), InputInterval, [this] { OnClickPrivacyPolicy(); }));
  d.Add(af::InputInterval::OnClick(_contactUsBtn.Get(), InputInterval, [this] { OnClickContactUs(); }));
  d.Add(af::InputInterval::OnClick(_dataSettingBtn.Get(), InputInterval,
                                   [this] { _onClickDataSetting.OnNext(); }));
}

void ConfigPopup::OnClickTermsofUse() {
  UrlOpener::OpenURL(GlobalWord::TermsURL);
}

void ConfigPopup::OnClickPrivacyPolicy() {
  UrlOpener::OpenURL(GlobalWord::PrivacyPolicyURL);
}

void ConfigPopup::OnClickContactUs() {
  Service::GDPR().OpenContactUsMailer();
}

void ConfigPopup::OnDestroy() {
  BasePopup::OnDestroy();
  _onClickDataSetting.OnCompleted();
}

}  // namespace af
