#pragma once
// The one entry to advertising: starts the ad network at boot, keeps a bottom banner, an
// interstitial and a rewarded video, decides whether a full-screen advert may be shown now (start
// delay, interval, random rate), and mutes the game while one plays. Each rewarded-video request
// reports exactly one outcome (reward, failure or time-out); late events of an older request are
// dropped.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/ServiceInterfaces.h"
#include "base/SharedEnums.h"
#include "platform/core/Disposable.h"
#include "platform/sdk/ads/IAdNetwork.h"

namespace af {

// What the service needs from the rest of the game, so that it can be wired to whatever the
// registry holds.
struct AdServiceDeps {
  std::function<float(std::string_view)> GetParam;
  std::function<void(AdsType)> SendShowAds;
  // A development build's "no ads" switch: while it answers true no interstitial or banner is shown
  // (rewarded videos still play: the player asks for them). Unset: ads as usual.
  std::function<bool()> DebugRemoveAds = nullptr;
};

// Shared state of the three advert objects.
class ZnAbstractAd {
 public:
  virtual ~ZnAbstractAd() = default;
  std::string AdUnitId;
  std::function<void()> OnLoaded, OnFailedToLoad, WillShow, OnVideoAdSucceeded, OnVideoAdClosed, OnFailed,
      OnClosed;
  bool IsShow = false;
  virtual bool Show() = 0;
  virtual void Hide() = 0;
  virtual void DisposeAd() {}
  virtual bool IsMasterEnabled() { return true; }
};

class AdService : public IAdService {
 public:
  AdService(IAdNetwork& network, AdServiceDeps deps);
  ~AdService();
  AdService(const AdService&) = delete;
  AdService& operator=(const AdService&) = delete;

  void LoadAdOnBoot() override;
  std::string GetSdkId(std::string_view key) const;
  void ShowBannerBottom(std::function<void()> failedCB = nullptr) override;
  void HideBannerBottom() override;
  bool CanShowFullScreenAd() override;
  bool IsFullScreenAdShowing() const override;
  void ShowFullScreenAd(std::function<void()> callback, std::function<void()> onWillShow) override;
  using IAdService::ShowFullScreenAd;
  void ShowRewardVideoAd(std::function<void()> onSuccess, std::function<void()> onFailed = nullptr,
                         std::function<void()> onWillShow = nullptr) override;
  // Passes the player's data-sharing choice to the network (after the data-sharing step and at every
  // change of the choice).
  void SetUserConsent(bool shareMyData) override;
  // Opens the network's diagnostics screen (the popup layer's hidden button asks for it).
  void ShowMediationDebugger() override { network_.ShowMediationDebugger(); }

  // Retry delay of a failed load, in seconds: 2^min(6, failures in a row).
  static float RetryDelay(int failures);
  int InterstitialRetryAttempt() const;
  int VideoRetryAttempt() const;
  bool IsGameMuted() const override { return muted_; }

 private:
  class Banner;
  class Interstitial;
  class Video;
  void Mute();
  void Restore();

  IAdNetwork& network_;
  AdServiceDeps deps_;
  std::unique_ptr<Banner> banner_;
  std::unique_ptr<Interstitial> interstitial_;
  std::unique_ptr<Video> video_;
  bool muted_ = false;
  uint64_t requestId_ = 0;
  Disposable _timeoutDisposable;
  std::function<void()> supersede_;
};

}  // namespace af
