/*
 * Formats event names as colon-separated text and passes them to the analytics SDK, while the
 * stage-clear attribution goes to a second SDK. Methods that send once per stage or tutorial
 * compare against the player's stored records, update them and save before they send. The
 * remote-configuration wait ends on one flag, raised either by the SDK being ready or by a timer,
 * and lookups of values ask the SDK again instead of relying on that flag.
 */
#include "outside/AnalyticsService.h"

#include <cstdio>

#include "data/ZnDataManagerModel.h"
#include "platform/core/TimerManager.h"
#include "services/GlobalMasterEnv.h"

namespace af {

AnalyticsService::AnalyticsService(IAnalyticsSdk& sdk, IAttributionSdk& attribution,
                                   ZnDataManagerModel& model, Links links)
    : sdk_(sdk), attribution_(attribution), model_(model), links_(std::move(links)) {}

// Gives "0007" for 7 and "12345" for 12345. The width counts a minus sign, so -7 gives "-007".
// Sixteen characters hold the longest 32-bit value, eleven characters, with its terminator.
std::string AnalyticsService::D4(int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d", value);
  return text;
}

void AnalyticsService::Design(const std::string& name) {
  sdk_.DesignEvent(name);
}

void AnalyticsService::InitAnalyticsSDK() {
  sdk_.Start();
}

void AnalyticsService::IncreaseAppStartCount() {
  model_.PlayerAnalyticsEntity.Value().AppStartCount += 1;
  model_.SavePlayerAnalytics();
}

Routine AnalyticsService::RemoteConfigsReady() {
  // The wait ends as soon as the SDK has its configuration, and at the time-out at the latest. A
  // second wait on the same instance passes at once: the flag stays set.
  if (!IsRemoteConfigSettled() && _timeoutDisposable.IsDisposed()) {
    // Started only when no timer is pending, so a second wait begun meanwhile shares the first
    // one's deadline instead of extending it.
    _timeoutDisposable = TimerManager::Default().Timer(kRemoteConfigWaitSeconds, [this] {
      _timeoutDisposable.Release();
      _isLoadRemoteConfig = true;
    });
  }
  AnalyticsService* self = this;
  co_await WaitUntil([self] { return self->IsRemoteConfigSettled(); });
}

bool AnalyticsService::IsRemoteConfigSettled() {
  // Once the flag is up the SDK is no longer asked. If the SDK gets ready first, the timer is
  // cancelled, as it has nothing left to do.
  if (!_isLoadRemoteConfig && sdk_.IsRemoteConfigsReady()) {
    _isLoadRemoteConfig = true;
    _timeoutDisposable.Dispose();
  }
  return _isLoadRemoteConfig;
}

std::string AnalyticsService::GetRemoteConfigValue(std::string_view key,
                                                   std::string_view defaultValue) const {
  // Asks the SDK and not _isLoadRemoteConfig, because the time-out raises that flag too, without
  // any configuration having arrived.
  if (!sdk_.IsRemoteConfigsReady()) return std::string(defaultValue);
  return sdk_.GetRemoteConfigsValueAsString(key, defaultValue);
}

void AnalyticsService::SetMasterEnvCustomDimension01(std::string_view masterEnv) {
  sdk_.SetCustomDimension01(masterEnv);
}

void AnalyticsService::SetMasterEnvCustomDimension02(std::string_view masterEnv) {
  sdk_.SetCustomDimension02(GetABTestingMasterEnv(masterEnv));
}

// Adds the control-group suffix when the SDK's test id contains "ctrl" anywhere, in lower case;
// otherwise the name comes back unchanged. Dimension 02 gets this result, dimension 01 the plain
// name.
std::string AnalyticsService::GetABTestingMasterEnv(std::string_view masterEnv) const {
  std::string env(masterEnv);
  if (sdk_.GetABTestingId().find("ctrl") != std::string::npos) env += GlobalMasterEnv::Ctrl;
  return env;
}

void AnalyticsService::SendEvent(std::string_view name) {
  Design(std::string(name));
}

// The record keeps the highest order sent so far. With 5 stored, order 6 stores 6 and sends
// "Start:0006". A following call with 4 takes the replay path below, which sends "Restart:0004" if
// the stage service reports 4 as the replayed order.
void AnalyticsService::SendStartStage(int32_t orderId) {
  auto& analytics = model_.PlayerAnalyticsEntity.Value();
  if (orderId > analytics.LastSendStartOrderId) {
    analytics.LastSendStartOrderId = orderId;
    model_.SavePlayerAnalytics();
    Design("Start:" + D4(orderId));
    return;
  }
  // The replayed order comes from the link, not from the argument. A link that is not set counts
  // as 0, so nothing is sent.
  const int32_t retry = links_.RetryStageOrder ? links_.RetryStageOrder() : 0;
  if (retry != 0) Design("Restart:" + D4(retry));
}

void AnalyticsService::SendClearStage(int32_t orderId) {
  auto& analytics = model_.PlayerAnalyticsEntity.Value();
  // Also a highest-so-far guard: after a clear of 5, clearing 5 again or clearing 3 sends nothing.
  if (orderId <= analytics.LastSendClearOrderId) return;
  analytics.LastSendClearOrderId = orderId;
  model_.SavePlayerAnalytics();
  Design("Clear:" + D4(orderId));
}

// The progress is written without padding here and with four digits in the clear variant: order 12
// at 50 gives "ProgressRate_0012:50" here and "ProgressRate_Clear_0012:0050" there.
void AnalyticsService::SendProgressEvent(int32_t orderId, int32_t progress) {
  model_.SavePlayerAnalytics();
  Design("ProgressRate_" + D4(orderId) + ":" + std::to_string(progress));
}

void AnalyticsService::SendClearProgressEvent(int32_t orderId, int32_t progress) {
  model_.SavePlayerAnalytics();
  Design("ProgressRate_Clear_" + D4(orderId) + ":" + D4(progress));
}

// Sends two events, one counting the ad type under "Ads" and one placing it at the player's
// current stage, for example the type name followed by ":0012" at order 12.
void AnalyticsService::SendShowAds(AdsType type) {
  const std::string name(ToString(type));
  Design(std::string(Ads) + ":" + name);
  Design(name + ":" + D4(model_.PlayerEntity.Value().PlayerStageOrderId));
}

void AnalyticsService::SendRewardType(RewardType type) {
  Design(std::string(Reward) + ":" + std::string(ToString(type)));
}

void AnalyticsService::SendUpgradeType(GlobalAntEnum::UpgradeType type, int32_t id, bool isReward) {
  // Runs first, so a shop-tutorial event still due goes out ahead of the upgrade itself.
  SendTutorialShopEvent();
  const std::string name(ToString(type));
  if (isReward) Design("Reward:Upgrade_" + name);
  Design("Upgrade_" + name + ":" + D4(id));
}

void AnalyticsService::SendTutorialShopEvent() {
  // The shop-tutorial flag is set by the upgrade popup, not here.
  if (model_.PlayerEntity.Value().IsTutorialShop) return;
  model_.SavePlayerAnalytics();
  Design("TutorialShop");
}

void AnalyticsService::SendTutorialExchangeEvent() {
  auto& player = model_.PlayerEntity.Value();
  if (player.IsTutorialExchange) return;
  // Unlike the shop tutorial, this flag is set and saved here before the event is sent, so later
  // calls return early.
  player.IsTutorialExchange = true;
  model_.SavePlayerEntity();
  model_.SavePlayerAnalytics();
  Design("TutorialExchange");
}

void AnalyticsService::SendPrevStageEvent() {
  Design("Reward:PrevStage");
}

// Both names share the text "release_reward": the first counts it under "Reward", the second ties
// it to the order, as in ":0007" for 7.
void AnalyticsService::SendReleaseRewardItemEvent(GlobalAntEnum::ReleaseRewardType releaseType,
                                                  GlobalAntEnum::RewardType rewardType, int32_t orderId) {
  const std::string pair = std::string(ToString(releaseType)) + "_" + std::string(ToString(rewardType));
  Design("Reward:" + pair);
  Design(pair + ":" + D4(orderId));
}

void AnalyticsService::SendUsedDiamondEvent(GlobalAntEnum::DiamondUseType type) {
  Design("Diamond:" + std::string(ToString(type)));
}

void AnalyticsService::SendReleaseTrolleyEvent(int32_t orderId) {
  Design("Reward:Trolley");
  Design("Trolley:" + D4(orderId));
}

void AnalyticsService::SendShowMaxDebugMenuEvent() {
  Design("ShowMaxDebugMenu");
}

// The order is not padded here, so stage 7 is sent as "Stage_Clear_7". The key is asked for at
// each send.
void AnalyticsService::SendTenjinClearEvent(int32_t orderId) {
  const std::string key = links_.TenjinApiKey ? links_.TenjinApiKey() : std::string();
  attribution_.SendEvent(key, "Stage_Clear_" + std::to_string(orderId));
}

}  // namespace af
