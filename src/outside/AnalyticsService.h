#pragma once
// Turns game moments into design events of the analytics SDK with fixed name formats, sends the
// stage-clear attribution event, and carries the SDK's side of the master-environment A/B test. The
// once-per-stage events are guarded by the counters of the player-analytics record.
#include <functional>
#include <string>
#include <string_view>

#include "base/GlobalAntEnum.h"
#include "base/ServiceInterfaces.h"
#include "base/SharedEnums.h"
#include "platform/core/Disposable.h"
#include "platform/core/Routine.h"
#include "platform/sdk/IAnalyticsSdk.h"
#include "platform/sdk/IAttributionSdk.h"

namespace af {

class ZnDataManagerModel;

class AnalyticsService : public IAnalyticsService {
 public:
  static constexpr std::string_view Reward = "Reward";
  static constexpr std::string_view Ads = "Ads";
  static constexpr float kRemoteConfigWaitSeconds = 2;

  // What the service needs from the other services.
  struct Links {
    std::function<int32_t()> RetryStageOrder;   // the stage service's replayed order, 0 when none
    std::function<std::string()> TenjinApiKey;  // the attribution key of the build
  };

  AnalyticsService(IAnalyticsSdk& sdk, IAttributionSdk& attribution, ZnDataManagerModel& model, Links links);

  void InitAnalyticsSDK() override;
  void IncreaseAppStartCount() override;
  // Ends when the SDK's remote configuration is ready, or after kRemoteConfigWaitSeconds at the
  // latest; the SDK is then taken in whatever state it is in. The routine reads this object, so
  // whoever runs it stops it before replacing the service.
  Routine RemoteConfigsReady() override;
  std::string GetRemoteConfigValue(std::string_view key, std::string_view defaultValue) const override;
  void SetMasterEnvCustomDimension01(std::string_view masterEnv) override;
  void SetMasterEnvCustomDimension02(std::string_view masterEnv) override;
  std::string GetABTestingMasterEnv(std::string_view masterEnv) const;

  void SendEvent(std::string_view name) override;
  void SendStartStage(int32_t orderId) override;
  void SendClearStage(int32_t orderId) override;
  void SendProgressEvent(int32_t orderId, int32_t progress) override;
  void SendClearProgressEvent(int32_t orderId, int32_t progress) override;
  void SendShowAds(AdsType type) override;
  void SendRewardType(RewardType type) override;
  void SendUpgradeType(GlobalAntEnum::UpgradeType type, int32_t id, bool isReward) override;
  void SendTutorialShopEvent() override;
  void SendTutorialExchangeEvent() override;
  void SendPrevStageEvent() override;
  void SendReleaseRewardItemEvent(GlobalAntEnum::ReleaseRewardType releaseType,
                                  GlobalAntEnum::RewardType rewardType, int32_t orderId) override;
  void SendUsedDiamondEvent(GlobalAntEnum::DiamondUseType type) override;
  void SendReleaseTrolleyEvent(int32_t orderId) override;
  void SendShowMaxDebugMenuEvent() override;
  void SendTenjinClearEvent(int32_t orderId) override;

  bool IsLoadRemoteConfig() const { return _isLoadRemoteConfig; }

  // A number zero-filled on the left to at least four digits, never cut ("D4").
  static std::string D4(int32_t value);

 private:
  void Design(const std::string& name);
  // Whether the wait is over: the flag, set here too once the SDK is ready.
  bool IsRemoteConfigSettled();

  IAnalyticsSdk& sdk_;
  IAttributionSdk& attribution_;
  ZnDataManagerModel& model_;
  Links links_;
  bool _isLoadRemoteConfig = false;
  Disposable _timeoutDisposable;
};

}  // namespace af
