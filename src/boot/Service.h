#pragma once
// The registry through which every part of the game reaches a service: each accessor returns
// the named slot of the game manager, with no caching and no creation.
#include "boot/ServiceInterfaces.h"

namespace af {

struct Service {
  static IAdService* Ad();
  static IAnalyticsService* Analytics();
  static IParameterService* Param();
  static IWordService* Word();
  static IVersionService* Version();
  static IPlayerService* Player();
  static IReviewService* Review();
  static IPushService* Push();
  static ISkinService* Skin();
  static IStageService* Stage();
  static IGDPRService* GDPR();
  static IABTestService* ABTest();
  static IFirebaseService* Firebase();
  static IShopService* Shop();
  static IRewardItemService* RewardItem();
};

}  // namespace af
