#pragma once
// How the game manager makes its services. The boot asks the factory at the two points where
// services are created; the app fills it with the real services, and the boot's tests fill its
// outside entries with scripted ones.
#include <functional>
#include <memory>
#include <string_view>

#include "base/ServiceInterfaces.h"
#include "platform/sdk/IAttributionSdk.h"
#include "services/ABTestService.h"
#include "services/ParameterService.h"
#include "services/PlayerService.h"
#include "services/RewardItemService.h"
#include "services/ShopService.h"
#include "services/SkinService.h"
#include "services/StageService.h"
#include "services/WordService.h"

namespace af {

struct ServiceFactory {
  std::function<std::shared_ptr<IVersionService>()> Version;
  std::function<std::shared_ptr<IAnalyticsService>()> Analytics;
  std::function<std::shared_ptr<IGDPRService>()> GDPR;
  std::function<std::shared_ptr<::af::PlayerService>()> Player;
  std::function<std::shared_ptr<IFirebaseService>()> Firebase;
  std::function<std::shared_ptr<::af::ParameterService>()> Param;
  std::function<std::shared_ptr<::af::WordService>()> Word;
  std::function<std::shared_ptr<IAdService>()> Ad;
  std::function<std::shared_ptr<IReviewService>()> Review;
  std::function<std::shared_ptr<IPushService>()> Push;
  std::function<std::shared_ptr<::af::SkinService>()> Skin;
  std::function<std::shared_ptr<::af::StageService>()> Stage;
  std::function<std::shared_ptr<::af::ABTestService>()> ABTest;
  std::function<std::shared_ptr<::af::ShopService>()> Shop;
  std::function<std::shared_ptr<::af::RewardItemService>()> RewardItem;
  // The install-attribution SDK.
  std::function<std::shared_ptr<IAttributionSdk>()> Attribution;
};

// Fills the factory's player, parameter, word, A/B, skin, stage, shop and reward-item entries with the
// game's own services over the run's catalogue. The player service asks the remote-config and analytics
// slots, the skin service the parameter slot, and the shop service the player and parameter slots,
// through the registry at the time of each call, so they see whatever the slots hold then.
void AddGameServices(ServiceFactory& factory);

}  // namespace af
