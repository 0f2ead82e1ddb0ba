#pragma once
// Tracking consent on the desktop, which has no consent dialog: the answer is the one a setting
// names, so that each outcome can be tried. "authorized", "denied", "restricted" and
// "not_determined" answer as a phone's consent service would ("AUTHORIZED", "DENIED", and "OTHER" for
// the last two); any other value is passed on as it stands (upper case), for the caller to refuse.
// The advertising identifier is empty and the system version 0, as on a system without the service;
// opening the tracking settings is recorded.
#include <string>

#include "platform/sdk/ITrackingConsent.h"

namespace af {

class DesktopTrackingConsent : public ITrackingConsent {
 public:
  explicit DesktopTrackingConsent(std::string answer = "authorized");

  // The platform's name for an answer of the setting.
  static std::string StatusNameOf(const std::string& answer);

  void RequestAuthorization(std::function<void(const std::string& statusName)> onAnswer) override;
  std::string AdvertisingIdentifier() override { return {}; }
  float SystemVersion() override { return 0.f; }
  void OpenTrackingSettings() override { ++settingsOpened_; }

  int SettingsOpened() const { return settingsOpened_; }

 private:
  std::string answer_;
  int settingsOpened_ = 0;
};

}  // namespace af
