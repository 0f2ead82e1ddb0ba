#pragma once
// The registry through which every part of the game reaches a service. The boot fills the slots
// (the settings step and the caching step); from then on a service that must exist is reached as
// a reference, and reaching an empty slot is a programmer's error that stops the program with the
// slot's name. Code that legitimately runs before the boot filled a slot asks `Has` first.
#include <memory>

#include "base/ServiceInterfaces.h"

namespace af {

class ParameterService;
class WordService;
class PlayerService;
class SkinService;
class StageService;
class ABTestService;
class ShopService;
class RewardItemService;

// The slots themselves; the game manager fills them, tests put their own services in.
struct ServiceSlots {
  std::shared_ptr<IAdService> Ad;
  std::shared_ptr<IAnalyticsService> Analytics;
  std::shared_ptr<ParameterService> Param;
  std::shared_ptr<WordService> Word;
  std::shared_ptr<IVersionService> Version;
  std::shared_ptr<PlayerService> Player;
  std::shared_ptr<IReviewService> Review;
  std::shared_ptr<IPushService> Push;
  std::shared_ptr<SkinService> Skin;
  std::shared_ptr<StageService> Stage;
  std::shared_ptr<IGDPRService> GDPR;
  std::shared_ptr<ABTestService> ABTest;
  std::shared_ptr<IFirebaseService> Firebase;
  std::shared_ptr<ShopService> Shop;
  std::shared_ptr<RewardItemService> RewardItem;
};

struct Service {
  static IAdService& Ad();
  static IAnalyticsService& Analytics();
  static ParameterService& Param();
  static WordService& Word();
  static IVersionService& Version();
  static PlayerService& Player();
  static IReviewService& Review();
  static IPushService& Push();
  static SkinService& Skin();
  static StageService& Stage();
  static IGDPRService& GDPR();
  static ABTestService& ABTest();
  static IFirebaseService& Firebase();
  static ShopService& Shop();
  static RewardItemService& RewardItem();

  // The slots, to fill them or to ask whether one is filled (`Service::Slots().Param != nullptr`).
  static ServiceSlots& Slots();
  // Whether the slot is filled: `Service::Has(&ServiceSlots::Push)`.
  template <class T>
  static bool Has(std::shared_ptr<T> ServiceSlots::*slot) {
    return (Slots().*slot) != nullptr;
  }
  // Empties every slot (a new run, a test's own world).
  static void Reset();
};

}  // namespace af
