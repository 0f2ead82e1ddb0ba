/*
 * Defines the registry's accessors from one pattern, so that each looks up the game manager afresh
 * and then its slot.
 */
#include "boot/Service.h"

#include "boot/Globals.h"
#include "boot/ZnGameManager.h"

namespace af {

// Gives null both when there is no game manager and when the slot is still empty, so callers have
// to check. The slot keeps ownership: the raw pointer must not be deleted, nor kept beyond the
// slot's current content.
#define AF_SERVICE_SLOT(Accessor, Slot, Type) \
  Type* Service::Accessor() {                 \
    auto* gm = GM::I();                       \
    return gm ? gm->Slot.get() : nullptr;     \
  }

AF_SERVICE_SLOT(Ad, AdService, IAdService)
AF_SERVICE_SLOT(Analytics, AnalyticsService, IAnalyticsService)
AF_SERVICE_SLOT(Param, ParameterService, ::af::ParameterService)
AF_SERVICE_SLOT(Word, WordService, ::af::WordService)
AF_SERVICE_SLOT(Version, VersionService, IVersionService)
AF_SERVICE_SLOT(Player, PlayerService, ::af::PlayerService)
AF_SERVICE_SLOT(Review, ReviewService, IReviewService)
AF_SERVICE_SLOT(Push, PushService, IPushService)
AF_SERVICE_SLOT(Skin, SkinService, ::af::SkinService)
AF_SERVICE_SLOT(Stage, StageService, ::af::StageService)
AF_SERVICE_SLOT(GDPR, GDPRService, IGDPRService)
AF_SERVICE_SLOT(ABTest, ABTestService, ::af::ABTestService)
AF_SERVICE_SLOT(Firebase, FirebaseService, IFirebaseService)
AF_SERVICE_SLOT(Shop, ShopService, ::af::ShopService)
AF_SERVICE_SLOT(RewardItem, RewardItemService, ::af::RewardItemService)

#undef AF_SERVICE_SLOT

}  // namespace af
