#pragma once
// The platform's tracking-consent service: asks the player (where the platform has such a dialog)
// and answers with the name of the outcome, "AUTHORIZED", "DENIED" or "OTHER" (restricted, or not
// determined yet); an answer may come later than the request. Also the advertising identifier the
// consent unlocks, the system's version, and the system's tracking settings.
#include <functional>
#include <string>

namespace af {

class ITrackingConsent {
 public:
  virtual ~ITrackingConsent() = default;
  virtual void RequestAuthorization(std::function<void(const std::string& statusName)> onAnswer) = 0;
  virtual std::string AdvertisingIdentifier() = 0;
  virtual float SystemVersion() = 0;
  virtual void OpenTrackingSettings() = 0;
};

}  // namespace af
