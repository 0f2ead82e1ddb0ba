#include "base/Service.h"

#include <cstdio>
#include <cstdlib>

namespace af {

namespace {
ServiceSlots& Storage() {
  static ServiceSlots slots;
  return slots;
}

template <class T>
T& Required(const std::shared_ptr<T>& slot, const char* name) {
  if (!slot) {
    // Every slot is filled by the boot before any game code runs; an empty one is a wiring fault
    // that would otherwise surface as a crash far from its cause.
    std::fprintf(stderr, "the %s service was reached before the boot made it\n", name);
    std::abort();
  }
  return *slot;
}
}  // namespace

ServiceSlots& Service::Slots() {
  return Storage();
}
void Service::Reset() {
  Storage() = ServiceSlots{};
}

#define AF_SERVICE_SLOT(Accessor, Type)             \
  Type& Service::Accessor() {                       \
    return Required(Storage().Accessor, #Accessor); \
  }

AF_SERVICE_SLOT(Ad, IAdService)
AF_SERVICE_SLOT(Analytics, IAnalyticsService)
AF_SERVICE_SLOT(Param, ParameterService)
AF_SERVICE_SLOT(Word, WordService)
AF_SERVICE_SLOT(Version, IVersionService)
AF_SERVICE_SLOT(Player, PlayerService)
AF_SERVICE_SLOT(Review, IReviewService)
AF_SERVICE_SLOT(Push, IPushService)
AF_SERVICE_SLOT(Skin, SkinService)
AF_SERVICE_SLOT(Stage, StageService)
AF_SERVICE_SLOT(GDPR, IGDPRService)
AF_SERVICE_SLOT(ABTest, ABTestService)
AF_SERVICE_SLOT(Firebase, IFirebaseService)
AF_SERVICE_SLOT(Shop, ShopService)
AF_SERVICE_SLOT(RewardItem, RewardItemService)

#undef AF_SERVICE_SLOT

}  // namespace af
