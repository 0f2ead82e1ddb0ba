/*
 * Shows one of the shop building's models and turns its normal and locked object sets on and off
 * in opposition, with the stage order deciding what Init shows.
 */
#include "ingame/exchange/UpgradeShop.h"

#include "base/Service.h"
#include "ingame/exchange/Exchange.h"
#include "ingame/shared/InGameInstance.h"
#include "platform/core/GameObject.h"
#include "services/PlayerService.h"

namespace af {

namespace {

// The player service answers when there is no session, no StageOrder callback or no entity from
// it.
int32_t StageOrderId() {
  if (InGameInstance* session = InGameInstance::I(); session && session->StageOrder)
    if (const StageOrderEntity* order = session->StageOrder()) return order->Id;
  return Service::Player().PlayerStageOrderId();
}

void SetAll(const std::vector<Ref<GameObject>>& objects, bool active) {
  for (const auto& o : objects)
    if (GameObject* obj = o.Get()) obj->SetActive(active);
}

}  // namespace

void UpgradeShop::Init() {
  // On stage order 1 outside the tutorial shop, Init leaves both sets in the state they already
  // have.
  if (Service::Player().IsTutorialShop() || StageOrderId() != 1) ShowNormal();
  const int32_t v = Exchange::VisualType(static_cast<int32_t>(_models.size()));
  for (int32_t i = 0; i < static_cast<int32_t>(_models.size()); ++i)
    if (GameObject* m = _models[static_cast<size_t>(i)].Get()) m->SetActive(i == v);
}

void UpgradeShop::ShowNormal() {
  SetAll(_normal, true);
  SetAll(_locked, false);
}

void UpgradeShop::ShowLocked() {
  SetAll(_normal, false);
  SetAll(_locked, true);
}

}  // namespace af
