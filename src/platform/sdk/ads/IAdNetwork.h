#pragma once
// The ad-mediation network as the game uses it: a key, a start with one "started" answer, consent
// flags, one bottom banner, interstitials and rewarded videos by ad unit id, and their events.
// Events arrive on the main loop, through the one listener the network has.
#include <functional>
#include <string>

namespace af {

struct AdNetworkListener {
  std::function<void()> Started;
  std::function<void(const std::string& unit)> InterstitialLoaded;
  std::function<void(const std::string& unit, int error)> InterstitialLoadFailed;
  std::function<void(const std::string& unit, int error)> InterstitialDisplayFailed;
  std::function<void(const std::string& unit)> InterstitialHidden;
  std::function<void(const std::string& unit)> RewardedLoaded;
  std::function<void(const std::string& unit, int error)> RewardedLoadFailed;
  std::function<void(const std::string& unit, int error)> RewardedDisplayFailed;
  std::function<void(const std::string& unit)> RewardedDisplayed;
  std::function<void(const std::string& unit)> RewardedHidden;
  std::function<void(const std::string& unit, const std::string& label, int amount)> RewardReceived;
};

class IAdNetwork {
 public:
  virtual ~IAdNetwork() = default;
  // The one listener; setting a new one replaces the old, so an old service never answers again.
  virtual void SetListener(AdNetworkListener listener) = 0;
  virtual void SetSdkKey(const std::string& key) = 0;
  virtual void Initialize() = 0;
  virtual bool IsInitialized() const = 0;
  virtual void SetHasUserConsent(bool consent) = 0;
  virtual void SetIsAgeRestrictedUser(bool restricted) = 0;
  virtual void CreateBanner(const std::string& unit) = 0;
  virtual void ShowBanner(const std::string& unit) = 0;
  virtual void HideBanner(const std::string& unit) = 0;
  virtual void LoadInterstitial(const std::string& unit) = 0;
  virtual bool IsInterstitialReady(const std::string& unit) const = 0;
  virtual void ShowInterstitial(const std::string& unit) = 0;
  virtual void LoadRewarded(const std::string& unit) = 0;
  virtual bool IsRewardedReady(const std::string& unit) const = 0;
  virtual void ShowRewarded(const std::string& unit) = 0;
  // Opens the network's own diagnostics screen (ad units and their load state); a network without
  // one ignores the call.
  virtual void ShowMediationDebugger() {}
};

}  // namespace af
