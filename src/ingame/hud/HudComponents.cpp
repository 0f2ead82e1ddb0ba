/*
 * Ties the prefab name "RewardItem" to a factory that adds the component to its owner; the
 * prefab's properties are ignored, so the item's data comes through Init.
 */
#include "ingame/hud/HudComponents.h"

#include "ingame/hud/RewardItem.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace af {

void RegisterHudComponents() {
  ComponentRegistry::Register("RewardItem",
                              [](GameObject& owner, const PrefabProps&, PrefabContext&) -> Component* {
                                return owner.AddComponent<RewardItem>();
                              });
}

}  // namespace af
