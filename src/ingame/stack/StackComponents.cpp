#include "ingame/stack/StackComponents.h"

#include "ingame/stack/BaseStack.h"
#include "ingame/stack/TradeManager.h"
#include "ingame/stack/TruckStack.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace af {

void RegisterStackComponents() {
  // Stacks are initialised by their owners (the block, the leader, the exchange, a trolley), so the
  // files carry no settings for them.
  ComponentRegistry::Register("BaseStack",
                              [](GameObject& owner, const PrefabProps&, PrefabContext&) -> Component* {
                                return owner.AddComponent<BaseStack>();
                              });
  ComponentRegistry::Register("TruckStack",
                              [](GameObject& owner, const PrefabProps&, PrefabContext&) -> Component* {
                                return owner.AddComponent<TruckStack>();
                              });
  ComponentRegistry::Register("TradeManager",
                              [](GameObject& owner, const PrefabProps&, PrefabContext&) -> Component* {
                                return owner.AddComponent<TradeManager>();
                              });
}

}  // namespace af
