/*
 * Forwards setup to the exchange and then the shop, and deactivates two further objects on
 * request.
 */
#include "ingame/exchange/Nest.h"

#include "ingame/exchange/Exchange.h"
#include "ingame/exchange/UpgradeShop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace af {

void Nest::Init() {
  if (::af::Exchange* exchange = Exchange.Get())
    exchange->Init();
  else
    Log::Error("Nest: no exchange");
  // Reached even when the exchange is missing, so the shop is still set up.
  if (::af::UpgradeShop* shop = UpgradeShop.Get()) shop->Init();
}

void Nest::HideLockedObject() {
  if (GameObject* shop = _shop2.Get()) shop->SetActive(false);
  if (GameObject* factory = _factory.Get()) factory->SetActive(false);
}

}  // namespace af
