#pragma once
// The registry through which every part of the game reaches a service: each accessor returns
// the named slot of the game manager, with no caching and no creation.
#include "boot/ServiceInterfaces.h"
#include "services/ABTestService.h"
#include "services/ParameterService.h"
#include "services/PlayerService.h"
#include "services/RewardItemService.h"
#include "services/ShopService.h"
#include "services/SkinService.h"
#include "services/StageService.h"
#include "services/WordService.h"

namespace af {

struct Service {
  static IAdService* Ad();
  static IAnalyticsService* Analytics();
  static ParameterService* Param();
  static WordService* Word();
  static IVersionService* Version();
  static PlayerService* Player();
  static IReviewService* Review();
  static IPushService* Push();
  static SkinService* Skin();
  static StageService* Stage();
  static IGDPRService* GDPR();
  static ABTestService* ABTest();
  static IFirebaseService* Firebase();
  static ShopService* Shop();
  static RewardItemService* RewardItem();
};

}  // namespace af
