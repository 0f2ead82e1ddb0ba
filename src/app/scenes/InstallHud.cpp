/*
 * Wires the freshly built HUD to the leader, the session's view and the stage factory, mostly by
 * filling in callbacks that other objects invoke later. A touched reward item travels from the
 * character hook as a broker message to the view, which opens the panel. The factory's hooks make
 * spawned items into pickups and pulse the map sign. Callbacks that need a scene object keep it in
 * a Ref and test it on each call, so they do nothing once it gives null.
 */
#include "app/scenes/InstallHud.h"

#include "ingame/character/CharacterHooks.h"
#include "ingame/character/CharacterPresenter.h"
#include "ingame/character/CharacterView.h"
#include "ingame/construction/InGameFactory.h"
#include "ingame/exchange/Nest.h"
#include "ingame/hud/BlinkUI.h"
#include "ingame/hud/FloatingNumbers.h"
#include "ingame/hud/Map.h"
#include "ingame/hud/RewardItem.h"
#include "ingame/hud/ScreenAnchor.h"
#include "ingame/hud/WalletCounter.h"
#include "ingame/session/HudLayout.h"
#include "ingame/session/InGamePresenter.h"
#include "ingame/session/InGameView.h"
#include "ingame/stack/TruckStack.h"
#include "platform/core/GameObject.h"
#include "platform/core/MessageBroker.h"

namespace af {

void InstallHud(const InGameScene::Built& built) {
  InGamePresenter* presenter = built.Presenter;
  InGameView* view = presenter ? presenter->_view.Get() : nullptr;
  // A null presenter also ends here, because view is then null; the code below can use presenter
  // without testing it again.
  if (!view) return;
  const HudLayout::Built hud = HudLayout::Build(*view);

  if (GameObject* leader = built.Leader) {
    if (hud.Wallet) hud.Wallet->Source = Ref<GameObject>(leader);
    if (FloatingNumbers* numbers = hud.Numbers) {
      numbers->Source = Ref<GameObject>(leader);
      // The truck's stack is part of the leader's template: its count is the load.
      if (auto* stack = leader->GetComponentInChildren<TruckStack>(true))
        numbers->WatchLoad(stack->StackCountReactiveProperty);
    }
    if (BlinkUI* blink = hud.Blinker) {
      // Hidden from the start: the leader's view may have initialised before these hooks existed.
      blink->Init();
      if (auto* anchor = blink->GetGameObject().GetComponent<ScreenAnchor>())
        anchor->Target = Ref<GameObject>(leader);
      if (auto* character = leader->GetComponentInChildren<CharacterView>(true)) {
        // The view's callbacks hold a Ref, not the raw pointer, and ask it again on each call.
        Ref<BlinkUI> ref(blink);
        character->BlinkerInit = [ref] {
          if (BlinkUI* b = ref.Get()) b->Init();
        };
        character->BlinkerSetFadeUI = [ref](bool active) {
          if (BlinkUI* b = ref.Get()) b->SetFadeUI(active);
        };
      }
    }
  }

  // The touch publishes the pickup; the view opens its panel. The handler goes with the view.
  CharacterHooks::PublishRewardItem = [](GameObject& item) {
    // An object without a RewardItem component publishes nothing.
    if (auto* reward = item.GetComponent<RewardItem>()) MessageBroker::Default().Publish<RewardItem*>(reward);
  };
  Ref<InGameView> viewRef(view);
  view->Disposables().Add(MessageBroker::Default().Receive<RewardItem*>([viewRef](RewardItem* const& reward) {
    InGameView* v = viewRef.Get();
    if (v && reward) v->ShowRewardItemPopup(*reward);
  }));

  if (InGameFactory* factory = presenter->_factory.Get()) {
    // A component already on the item is reused, so an item that passes through here twice is
    // initialised again but carries one RewardItem.
    factory->InitRewardItemHook = [](GameObject& item, const RewardItemEntity& record, bool isShowReward) {
      auto* reward = item.GetComponent<RewardItem>();
      if (!reward) reward = item.AddComponent<RewardItem>();
      if (reward) reward->Init(record, isShowReward);
    };
    if (Nest* nest = factory->Nest.Get()) {
      if (GameObject* sign = nest->Map.Get()) {
        auto* map = sign->GetComponent<Map>();
        if (!map) map = sign->AddComponent<Map>();
        if (Transform* highlight = sign->GetTransform().Find("Highlight"))
          map->SetHighlight(highlight->GetGameObject());
        // Without a nest or a sign this point is not reached and ShowUnlockMapHook stays as it
        // was.
        Ref<Map> mapRef(map);
        factory->ShowUnlockMapHook = [mapRef] {
          if (Map* m = mapRef.Get()) m->ShowUnlockMap();
        };
      }
    }
  }
}

}  // namespace af
