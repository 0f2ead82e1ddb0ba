#pragma once
// How the game manager makes its services. The boot asks the factory at the two points where
// services are created; the app fills it with the real services (and, until they exist, the
// stand-ins), and tests fill it with scripted ones.
#include <functional>
#include <memory>
#include <string_view>

#include "boot/ServiceInterfaces.h"

namespace af {

struct ServiceFactory {
  std::function<std::shared_ptr<IVersionService>()> Version;
  std::function<std::shared_ptr<IAnalyticsService>()> Analytics;
  std::function<std::shared_ptr<IGDPRService>()> GDPR;
  std::function<std::shared_ptr<IPlayerService>()> Player;
  std::function<std::shared_ptr<IFirebaseService>()> Firebase;
  std::function<std::shared_ptr<IParameterService>()> Param;
  std::function<std::shared_ptr<IWordService>()> Word;
  std::function<std::shared_ptr<IAdService>()> Ad;
  std::function<std::shared_ptr<IReviewService>()> Review;
  std::function<std::shared_ptr<IPushService>()> Push;
  std::function<std::shared_ptr<ISkinService>()> Skin;
  std::function<std::shared_ptr<IStageService>()> Stage;
  std::function<std::shared_ptr<IABTestService>()> ABTest;
  std::function<std::shared_ptr<IShopService>()> Shop;
  std::function<std::shared_ptr<IRewardItemService>()> RewardItem;
  // The attribution SDK's instance for an API key.
  std::function<std::shared_ptr<IAttributionSdk>(std::string_view apiKey)> Attribution;
};

}  // namespace af
