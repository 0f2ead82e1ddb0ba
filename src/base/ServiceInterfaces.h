#pragma once
// The outside services as the game sees them. Each interface carries every call the game makes on
// its service, so the registry's slots hold the real services (outside/, ui/, boot/) directly and
// tests put scripted doubles in their place; nobody needs the concrete type behind a slot.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/GlobalAntEnum.h"
#include "base/SharedEnums.h"
#include "platform/core/Routine.h"

namespace af {

struct ReleasedMasterEntity;

class IVersionService {
 public:
  virtual ~IVersionService() = default;
  virtual void RefreshAppVersion() = 0;
  virtual bool IsForceUpdateAppVersion() = 0;
  // The released-master row for this app (an empty row when the list is empty).
  virtual ReleasedMasterEntity GetGameMasterReleasedMasterEntity() = 0;
  virtual int32_t GetGameMasterVersion() = 0;
  virtual bool ShouldUpdateGameMaster() = 0;
};

class IAnalyticsService {
 public:
  virtual ~IAnalyticsService() = default;
  virtual void InitAnalyticsSDK() = 0;
  // Ends when the analytics SDK has its configuration, at the latest after its time-out.
  virtual Routine RemoteConfigsReady() = 0;
  virtual void IncreaseAppStartCount() = 0;
  // The analytics SDK's own remote-config value for the key; the default while its configuration is
  // not ready.
  virtual std::string GetRemoteConfigValue(std::string_view key, std::string_view defaultValue) const = 0;
  virtual void SetMasterEnvCustomDimension01(std::string_view masterEnv) = 0;
  virtual void SetMasterEnvCustomDimension02(std::string_view masterEnv) = 0;

  virtual void SendEvent(std::string_view eventName) = 0;
  virtual void SendStartStage(int32_t orderId) = 0;
  virtual void SendClearStage(int32_t orderId) = 0;
  virtual void SendProgressEvent(int32_t orderId, int32_t progress) = 0;
  virtual void SendClearProgressEvent(int32_t orderId, int32_t progress) = 0;
  virtual void SendShowAds(AdsType type) = 0;
  virtual void SendRewardType(RewardType type) = 0;
  virtual void SendUpgradeType(GlobalAntEnum::UpgradeType type, int32_t id, bool isReward) = 0;
  virtual void SendTutorialShopEvent() = 0;
  virtual void SendTutorialExchangeEvent() = 0;
  virtual void SendPrevStageEvent() = 0;
  virtual void SendReleaseRewardItemEvent(GlobalAntEnum::ReleaseRewardType releaseType,
                                          GlobalAntEnum::RewardType rewardType, int32_t orderId) = 0;
  virtual void SendUsedDiamondEvent(GlobalAntEnum::DiamondUseType type) = 0;
  virtual void SendReleaseTrolleyEvent(int32_t orderId) = 0;
  virtual void SendShowMaxDebugMenuEvent() = 0;
  virtual void SendTenjinClearEvent(int32_t orderId) = 0;
};

// A partner's privacy link as the consent popups show it (absent texts read as empty).
struct GDPRPartnerLink {
  std::string Title, Url;
};

class IGDPRService {
 public:
  virtual ~IGDPRService() = default;
  // Fixed at construction: the device's time zone is one of the GDPR zones.
  virtual bool IsGDPRTimeZone() const = 0;
  // The catalogue's partner links, in list order; empty before the catalogue exists.
  virtual std::vector<GDPRPartnerLink> PartnerLinks() const = 0;
  virtual void OpenContactUsMailer() = 0;
  virtual void OpenDeleteAllMyDataMailer() = 0;
};

class IFirebaseService {
 public:
  virtual ~IFirebaseService() = default;
  virtual void InitFirebaseSDK() = 0;
  // Ends when remote configuration is fetched, at the latest after its time-out.
  virtual Routine RemoteConfigsReady() = 0;
  // The fetched remote-config text for the key (empty when there is none).
  virtual std::string GetRemoteConfigValue(std::string_view key) const = 0;
};

class IAdService {
 public:
  virtual ~IAdService() = default;

  // The ad network finished its start-up.
  bool IsMaxInitialized = false;
  // Set by the game when a moment for a full-screen advert has come (a stage cleared, a popup closed).
  bool ShouldShowFullScreenAd = false;

  virtual void LoadAdOnBoot() = 0;
  // The player's data-sharing choice for the ad network (after the data-sharing step, and at every change).
  virtual void SetUserConsent(bool shareMyData) = 0;
  virtual void ShowBannerBottom(std::function<void()> failedCB = nullptr) = 0;
  virtual void HideBannerBottom() = 0;
  virtual bool CanShowFullScreenAd() = 0;
  // An interstitial or a rewarded video covers the screen now.
  virtual bool IsFullScreenAdShowing() const { return false; }
  virtual void ShowFullScreenAd(std::function<void()> callback, std::function<void()> onWillShow) = 0;
  void ShowFullScreenAd(std::function<void()> callback) { ShowFullScreenAd(callback, callback); }
  // Exactly one of onSuccess and onFailed is called for each request.
  virtual void ShowRewardVideoAd(std::function<void()> onSuccess, std::function<void()> onFailed = nullptr,
                                 std::function<void()> onWillShow = nullptr) = 0;
  // Opens the network's diagnostics screen (the popup layer's hidden button asks for it).
  virtual void ShowMediationDebugger() = 0;
  virtual bool IsGameMuted() const = 0;
};

class IPushService {
 public:
  virtual ~IPushService() = default;
  virtual void DeleteLocalPush() = 0;
  virtual void SetSubscribe(bool subscribe) = 0;
  // Books the notifications of the push table (when notifications are on).
  virtual void SetLocalPush() = 0;
};

class IReviewService {
 public:
  virtual ~IReviewService() = default;
  virtual bool ShouldShowReview() = 0;
  virtual void SetEnabledReview(bool enable) = 0;
  virtual void SetEnabledFirstReview(bool enable) = 0;
  virtual void IncreaseClearCountForReview() = 0;
  // A positive check switches the chance off for good; true when it was positive.
  virtual bool ShowReviewPopup() = 0;
};

}  // namespace af
