/*
 * Lets prefab files create the exchange components by name. Each factory adds its component to the
 * owning object, fills in the references named in the prefab's properties and returns the
 * component, or null when it could not be added. The factories only wire fields and call no Init,
 * so setup has to be started separately once the references are in place.
 */
#include "ingame/exchange/ExchangeComponents.h"

#include <string>
#include <vector>

#include "ingame/exchange/CoinEffect.h"
#include "ingame/exchange/Exchange.h"
#include "ingame/exchange/MoneyCoinBlastEffect.h"
#include "ingame/exchange/Nest.h"
#include "ingame/exchange/RewardExchange.h"
#include "ingame/exchange/UpgradeShop.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/PrefabFields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace af {

namespace {

// A template, since it needs nothing from the type but these three members; it serves both
// Exchange and UpgradeShop. The quoted keys are the prefab's property names, so renaming a member
// does not call for renaming its key.
template <class T>
void BindLooks(PrefabContext& ctx, const PrefabProps& props, T& looks) {
  BindObjects(ctx, props, "_models", looks._models);
  BindObjects(ctx, props, "_normal", looks._normal);
  BindObjects(ctx, props, "_locked", looks._locked);
}

}  // namespace

void RegisterExchangeComponents() {
  ComponentRegistry::Register(
      "Nest", [](GameObject& owner, const PrefabProps& props, PrefabContext& ctx) -> Component* {
        auto* nest = owner.AddComponent<Nest>();
        // The bindings below dereference the component, so a failed add has to leave here.
        if (!nest) return nullptr;
        BindObject(ctx, props, "Map", nest->Map);
        // Nest::Init logs an error when this reference is empty, whereas an empty UpgradeShop is
        // passed over silently.
        BindComponent(ctx, props, "Exchange", nest->Exchange);
        BindComponent(ctx, props, "UpgradeShop", nest->UpgradeShop);
        BindObject(ctx, props, "_shop2", nest->_shop2);
        BindObject(ctx, props, "_factory", nest->_factory);
        return nest;
      });
  ComponentRegistry::Register(
      "Exchange", [](GameObject& owner, const PrefabProps& props, PrefabContext& ctx) -> Component* {
        auto* exchange = owner.AddComponent<Exchange>();
        if (exchange) BindLooks(ctx, props, *exchange);
        return exchange;
      });
  ComponentRegistry::Register(
      "UpgradeShop", [](GameObject& owner, const PrefabProps& props, PrefabContext& ctx) -> Component* {
        auto* shop = owner.AddComponent<UpgradeShop>();
        if (shop) BindLooks(ctx, props, *shop);
        return shop;
      });
  ComponentRegistry::Register(
      "RewardExchange", [](GameObject& owner, const PrefabProps& props, PrefabContext& ctx) -> Component* {
        auto* reward = owner.AddComponent<RewardExchange>();
        if (!reward) return nullptr;
        // RewardExchange checks each of these widgets before using it: without a button no video
        // can be started from here, and without a panel nothing slides.
        BindComponent(ctx, props, "_rewardBtn", reward->_rewardBtn);
        BindComponent(ctx, props, "_rewardUpText", reward->_rewardUpText);
        BindComponent(ctx, props, "_rewardDownText", reward->_rewardDownText);
        BindComponent(ctx, props, "_countDownText", reward->_countDownText);
        // The spelling is part of the prefab format; changing it here alone would leave the panel
        // unbound.
        BindComponent(ctx, props, "_countDonwTimer", reward->_countDonwTimer);
        return reward;
      });
  ComponentRegistry::Register(
      "CoinEffect", [](GameObject& owner, const PrefabProps& props, PrefabContext& ctx) -> Component* {
        auto* effect = owner.AddComponent<CoinEffect>();
        if (effect) BindComponent(ctx, props, "_text", effect->_text);
        return effect;
      });
  // Nothing to bind: the effect starts its own hiding routine when it is enabled.
  ComponentRegistry::Register("MoneyCoinBlastEffect",
                              [](GameObject& owner, const PrefabProps&, PrefabContext&) -> Component* {
                                return owner.AddComponent<MoneyCoinBlastEffect>();
                              });
}

}  // namespace af
