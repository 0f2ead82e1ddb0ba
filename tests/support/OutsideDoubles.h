/*
 * Lets code under test call services that the test does not look at. Commands fall through,
 * coroutines end without waiting for anything, and queries give a fixed neutral answer such as
 * false, zero, an empty value or the caller's default. A reward video request is answered at once
 * through its failure callback, so a flow waiting on it moves on. One advert double instead stores
 * both callbacks of each reward request, and the test fires one later to choose the outcome and
 * its moment.
 */
#pragma once
// Quiet doubles of the outside services: every call is accepted and does nothing, reward videos
// fail, no advert can be shown. Tests put them in the registry's slots where the code under test
// reaches a service it does not depend on, and derive from them to script or record what it does.
#include <functional>
#include <string>
#include <vector>

#include "base/ServiceInterfaces.h"
#include "data/records/Records.h"

namespace af::test {

class NullAnalytics : public IAnalyticsService {
 public:
  void InitAnalyticsSDK() override {}
  // The co_return is needed even with nothing to do: it makes the function a coroutine, which
  // builds the Routine it returns.
  Routine RemoteConfigsReady() override { co_return; }
  void IncreaseAppStartCount() override {}
  // Echoes the caller's default, as if no key were configured, so the calling code runs on its
  // built-in values.
  std::string GetRemoteConfigValue(std::string_view, std::string_view defaultValue) const override {
    return std::string(defaultValue);
  }
  void SetMasterEnvCustomDimension01(std::string_view) override {}
  void SetMasterEnvCustomDimension02(std::string_view) override {}
  void SendEvent(std::string_view) override {}
  void SendStartStage(int32_t) override {}
  void SendClearStage(int32_t) override {}
  void SendProgressEvent(int32_t, int32_t) override {}
  void SendClearProgressEvent(int32_t, int32_t) override {}
  void SendShowAds(AdsType) override {}
  void SendRewardType(RewardType) override {}
  void SendUpgradeType(GlobalAntEnum::UpgradeType, int32_t, bool) override {}
  void SendTutorialShopEvent() override {}
  void SendTutorialExchangeEvent() override {}
  void SendPrevStageEvent() override {}
  void SendReleaseRewardItemEvent(GlobalAntEnum::ReleaseRewardType, GlobalAntEnum::RewardType,
                                  int32_t) override {}
  void SendUsedDiamondEvent(GlobalAntEnum::DiamondUseType) override {}
  void SendReleaseTrolleyEvent(int32_t) override {}
  void SendShowMaxDebugMenuEvent() override {}
  void SendTenjinClearEvent(int32_t) override {}
};

class NullAd : public IAdService {
 public:
  void LoadAdOnBoot() override {}
  void SetUserConsent(bool) override {}
  void ShowBannerBottom(std::function<void()> = nullptr) override {}
  void HideBannerBottom() override {}
  bool CanShowFullScreenAd() override { return false; }
  // Calls neither callback, so a flow that continues only from one of them stops here;
  // ScriptedVideos overrides this to go on.
  void ShowFullScreenAd(std::function<void()>, std::function<void()>) override {}
  using IAdService::ShowFullScreenAd;
  // The failure callback runs inside this call, before it returns, and the success callback never
  // runs. onFailed defaults to null, hence the check.
  void ShowRewardVideoAd(std::function<void()>, std::function<void()> onFailed = nullptr,
                         std::function<void()> = nullptr) override {
    if (onFailed) onFailed();
  }
  void ShowMediationDebugger() override {}
  bool IsGameMuted() const override { return false; }
};

// Rewarded videos that wait for the test to answer them: each request is kept with its two answers.
class ScriptedVideos : public NullAd {
 public:
  // Either callback may be empty, since callers can leave out the failure one; Succeed and Fail
  // test for that before calling.
  struct Request {
    std::function<void()> Success, Failed;
  };
  // Answering does not remove a request, so the size counts the requests made so far, and a second
  // Succeed runs the same callback again.
  std::vector<Request> Requests;
  // No interstitial is shown: its caller goes on at once.
  void ShowFullScreenAd(std::function<void()> callback, std::function<void()>) override {
    if (callback) callback();
  }
  using IAdService::ShowFullScreenAd;
  void ShowRewardVideoAd(std::function<void()> onSuccess, std::function<void()> onFailed = nullptr,
                         std::function<void()> = nullptr) override {
    Requests.push_back({std::move(onSuccess), std::move(onFailed)});
  }
  // Answers the latest request.
  void Succeed() {
    // With two requests waiting, this answers the second; the first can be reached only through
    // Requests. Without a request, or with an empty callback, nothing happens.
    if (!Requests.empty() && Requests.back().Success) Requests.back().Success();
  }
  void Fail() {
    if (!Requests.empty() && Requests.back().Failed) Requests.back().Failed();
  }
};

class NullPush : public IPushService {
 public:
  void DeleteLocalPush() override {}
  void SetSubscribe(bool) override {}
  void SetLocalPush() override {}
};

class NullReview : public IReviewService {
 public:
  bool ShouldShowReview() override { return false; }
  void SetEnabledReview(bool) override {}
  void SetEnabledFirstReview(bool) override {}
  void IncreaseClearCountForReview() override {}
  bool ShowReviewPopup() override { return false; }
};

class NullGDPR : public IGDPRService {
 public:
  // The zone is fixed when the object is made, so a test that needs the other answer makes a new
  // object.
  explicit NullGDPR(bool gdprZone = false) : zone_(gdprZone) {}
  bool IsGDPRTimeZone() const override { return zone_; }
  std::vector<GDPRPartnerLink> PartnerLinks() const override { return {}; }
  void OpenContactUsMailer() override {}
  void OpenDeleteAllMyDataMailer() override {}

 private:
  bool zone_;
};

class NullFirebase : public IFirebaseService {
 public:
  void InitFirebaseSDK() override {}
  Routine RemoteConfigsReady() override { co_return; }
  // There is no default parameter to echo here, unlike the analytics double, so every key reads as
  // an empty string.
  std::string GetRemoteConfigValue(std::string_view) const override { return {}; }
};

class NullVersion : public IVersionService {
 public:
  void RefreshAppVersion() override {}
  bool IsForceUpdateAppVersion() override { return false; }
  ReleasedMasterEntity GetGameMasterReleasedMasterEntity() override { return {}; }
  int32_t GetGameMasterVersion() override { return 0; }
  bool ShouldUpdateGameMaster() override { return false; }
};

}  // namespace af::test
