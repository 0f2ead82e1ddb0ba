/*
 * Sets up the nest's exchange and adds what follows a finished unloading. Init picks one model,
 * finds the receiving stack inside it, hooks the coin blast to that stack's trades and opens the
 * exchange; the unloading routine in BaseExchange needs both the stack and the open flag. That
 * routine calls FinishExchange last, after the coin effects.
 */
#include "ingame/exchange/Exchange.h"

#include <string>

#include "base/Service.h"
#include "ingame/shared/InGameInstance.h"
#include "ingame/stack/BaseStack.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "services/ParameterService.h"
#include "services/PlayerService.h"

namespace af {

namespace {

// The session's stage order, or null while no session runs.
const StageOrderEntity* SessionStageOrder() {
  InGameInstance* session = InGameInstance::I();
  return session && session->StageOrder ? session->StageOrder() : nullptr;
}

// The stage order being played: the session's, or the player's own before a session runs.
int32_t StageOrderId() {
  if (const StageOrderEntity* order = SessionStageOrder()) return order->Id;
  return Service::Player().PlayerStageOrderId();
}

void SetAll(const std::vector<Ref<GameObject>>& objects, bool active) {
  for (const auto& o : objects)
    if (GameObject* obj = o.Get()) obj->SetActive(active);
}

}  // namespace

// With 3 models, 2.7 truncates to 2 and is used, while 3 or -1 falls back to 0 with a warning.
// With no models the result is 0 without a warning, and Init then searches its own object.
int32_t Exchange::VisualType(int32_t count) {
  const float raw = Param("nest_visual_type");
  const int32_t v = ParameterService::ToInt32(raw);
  if (v >= 0 && v < count) return v;
  if (count > 0)
    Log::Warn("\"nest_visual_type\" " + std::to_string(raw) + " names no nest model of " +
              std::to_string(count) + "; model 0 is shown");
  return 0;
}

void Exchange::Init() {
  // A fraction becomes a percentage: 0.25 gives 25, the threshold ShowCoinEffect compares its
  // random number with.
  _intervalEffect = ParameterService::ToInt32(Param("interval_exchange_effect") * 100.f);

  GameObject* model = nullptr;
  const int32_t v = VisualType(static_cast<int32_t>(_models.size()));
  for (int32_t i = 0; i < static_cast<int32_t>(_models.size()); ++i) {
    GameObject* m = _models[static_cast<size_t>(i)].Get();
    if (!m) continue;
    m->SetActive(i == v);
    if (i == v) model = m;
  }
  // An exchange set up without models keeps its stack among its own descendants.
  GameObject& searchRoot = model ? *model : GetGameObject();
  _stack = searchRoot.GetComponentInChildren<BaseStack>(true);
  if (BaseStack* stack = _stack.Get()) {
    stack->Init(StackArguments{0, kUnlimited, false, GlobalAntEnum::StackTaskType::Single});
    Ref<BaseExchange> self(this);
    // The stack keeps this callback, so it checks that the exchange still exists. Each run of Init
    // adds another one, so a second run on the same stack would double the blasts.
    stack->AfterToTradeAction.push_back([self] {
      if (BaseExchange* e = self.Get()) e->ShowCoinEffect();
    });
  } else {
    Log::Error("Exchange '" + GetGameObject().Name() + "': no stack to receive blocks");
  }
  SetTrade(true);

  // Only on stage order 1, before the tutorial exchange is done, do the looks stay as they were.
  if (Service::Player().IsTutorialExchange() || StageOrderId() != 1) ShowNormal();
}

void Exchange::ShowNormal() {
  SetAll(_normal, true);
  SetAll(_locked, false);
}

void Exchange::ShowLocked() {
  SetAll(_normal, false);
  SetAll(_locked, true);
}

void Exchange::FinishExchange() {
  // The base call clears the busy flag first, so the hooks below already find the exchange free.
  BaseExchange::FinishExchange();
  Service::Analytics().SendTutorialExchangeEvent();
  if (CheckShopTutorialHook) CheckShopTutorialHook();
  const StageOrderEntity* order = SessionStageOrder();
  if (order && order->AfterExchangeAds == 1)
    if (InGameInstance* session = InGameInstance::I(); session && session->SetAdsTimer)
      session->SetAdsTimer(Param("show_after_ads_shop_time"));
}

}  // namespace af
