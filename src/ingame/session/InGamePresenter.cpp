#include "ingame/session/InGamePresenter.h"

#include <cmath>

#include "boot/Globals.h"
#include "boot/Service.h"
#include "boot/ServiceAdapters.h"
#include "data/ZnDataManagerModel.h"
#include "ingame/character/CharacterModel.h"
#include "ingame/character/CharacterPresenter.h"
#include "ingame/character/CharacterView.h"
#include "ingame/construction/InGameFactory.h"
#include "ingame/construction/ResourcePool.h"
#include "ingame/exchange/CoinEffect.h"
#include "ingame/food/Block.h"
#include "ingame/session/HitGimmick.h"
#include "ingame/session/InGameInstance.h"
#include "ingame/session/InGameView.h"
#include "ingame/stack/TruckStack.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MainLoop.h"
#include "platform/core/MessageBroker.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/net/Reachability.h"
#include "platform/render/Camera.h"
#include "services/GlobalEventName.h"
#include "services/GlobalSceneName.h"
#include "services/StageService.h"
#include "ui/ErrorPopupManager.h"
#include "ui/ZnPopupManager.h"

namespace af {

namespace {

AdService* Ads() {
  auto* slot = dynamic_cast<AdSlot*>(Service::Ad());
  return slot ? &slot->Impl() : nullptr;
}

AnalyticsService* Analytics() {
  auto* slot = dynamic_cast<AnalyticsSlot*>(Service::Analytics());
  return slot ? &slot->Impl() : nullptr;
}

float Param(std::string_view key) {
  return Service::Param() ? Service::Param()->GetParam(key) : 0.f;
}

int32_t Trunc(float v) {
  return std::isfinite(v) ? ParameterService::ToInt32(v) : 0;
}

// A remainder by a master value: a divisor of 0 or less never divides, so the event or ad it gates
// never comes (rather than a division by zero).
bool IsMultipleOf(int32_t value, float divisor) {
  const int32_t d = Trunc(divisor);
  return d > 0 && value % d == 0;
}

TruckStack* LeaderStack(CharacterPresenter* leader);

}  // namespace

CharacterPresenter* InGamePresenter::Player() const {
  auto* instance = InGameInstance::I();
  return instance && instance->InGamePresenter.Get() == this ? instance->PlayerPresenter.Get() : nullptr;
}

void InGamePresenter::Start() {
  if (_initialised) return;
  _initialised = true;
  if (auto* popups = ZnPopupManager::Instance()) {
    popups->ShowWallet();
    popups->ShowSetting();
  }
  if (auto* ads = Ads()) {
    ads->ShouldShowFullScreenAd = true;
    ads->ShowBannerBottom();
  }
  // Nothing of an earlier session is reused: its objects went with the scene.
  auto& pool = ResourcePool::Instance();
  pool.ClearObjectPool();
  pool.ClearLoadedMaterial();
  pool.ClearLoadedTemplate();
  Init();
}

void InGamePresenter::Init() {
  Model = InGameModel::FromServices();
  InGameInstance::Initialize(this);
  if (auto* factory = _factory.Get()) factory->Init(*Model);
  if (auto* view = _view.Get()) view->Init(*Model);
  Bind();
  if (auto* analytics = Analytics()) analytics->SendStartStage(Model->StageConfig.StageOrder().Id);
  if (auto* view = _view.Get()) view->stageProgress->SetDefaultUI();
  if (TutorialInitHook) TutorialInitHook();
  if (ShowNestCameraZoomHook) ShowNestCameraZoomHook();
  if (Service::ABTest() && Service::ABTest()->IsDuringABTest("spawn_minion_ant_animation"))
    if (auto* leader = Player())
      leader->SetMinionAntsFormationAnimation(std::max(0, Trunc(Param("nest_visual_type"))));
}

void InGamePresenter::Bind() {
  auto& bus = MessageBroker::Default();
  auto& d = Disposables();
  InGameModel* model = Model.get();
  Ref<InGameView> view = _view;
  Ref<InGameFactory> factory = _factory;

  d.Add(bus.Receive(GlobalEventName::Block, [model] { model->AddBlock(); }));
  d.Add(bus.Receive(GlobalEventName::UnLockStage, [view, factory] {
    if (auto* v = view.Get()) v->mapPopup->UnlockNextStage();
    if (auto* f = factory.Get(); f && f->ShowUnlockMapHook) f->ShowUnlockMapHook();
  }));
  d.Add(model->BlockCount.Subscribe([model, view, factory](const int32_t& count) {
    model->SetProgress(count);
    if (auto* v = view.Get()) v->stageProgress->UpdateProgressBar(count);
    if (auto* f = factory.Get()) f->GenerateRewardItem(count);
  }));
  auto reward = [view](GlobalAntEnum::ClearType type) {
    return [view, type](const bool&) {
      if (auto* v = view.Get()) v->stageProgress->ShowProgressReward(type);
    };
  };
  d.Add(model->IsClearProgress1.Subscribe(reward(GlobalAntEnum::ClearType::Progress1), true));
  d.Add(model->IsClearProgress2.Subscribe(reward(GlobalAntEnum::ClearType::Progress2), true));
  d.Add(model->IsClearProgress3.Subscribe(reward(GlobalAntEnum::ClearType::Progress3), true));
  d.Add(model->IsShowNextStageButtonProgress.Subscribe(
      [view](const bool&) {
        if (auto* v = view.Get()) {
          v->ShowConfetti();
          v->ShowNextStageButton();
        }
      },
      true));
  d.Add(model->IsEmphasizeNextStageButtonProgress.Subscribe(
      [view](const bool&) {
        if (auto* v = view.Get()) {
          v->ShowConfetti();
          v->EmphasizeNextStageButton();
        }
      },
      true));
  if (TruckStack* stack = LeaderStack(Player())) {
    // Lives as long as the stack; the handle held here only ends it early with the presenter.
    Ref<TruckStack> stackRef(stack);
    d.Add(stack->StackCountReactiveProperty.Subscribe([view, stackRef](const int32_t& count) {
      auto* v = view.Get();
      auto* s = stackRef.Get();
      if (!v || !s) return;
      v->blockCapacity->UpdateCapacityBar(count);
      if (count == s->MaxStackCount && s->TradeType == GlobalAntEnum::TradeType::InCome) v->ShowFullText();
    }));
  }
  Ref<InGamePresenter> self(this);
  d.Add(bus.Receive(GlobalEventName::ChangePlayerParam, [self] {
    auto* p = self.Get();
    if (!p) return;
    if (auto* v = p->_view.Get())
      if (TruckStack* s = LeaderStack(p->Player())) v->blockCapacity->UpdateCapacityBar(s->StackCount());
    if (auto* f = p->_factory.Get()) f->SetTrolleyParam();
  }));
  d.Add(bus.Receive<HitGimmick>([view](const HitGimmick& hit) {
    auto* v = view.Get();
    if (!v) return;
    if (hit.HitType == GlobalAntEnum::HitType::Enter)
      v->ShowGimmickHitUI(hit);
    else
      v->HideGimmickHitUI(hit);
  }));
  // The countdown runs after every frame's updates; the hook goes with the presenter.
  _afterUpdateHook = MainLoop::Get().AddHook(MainLoop::Phase::AfterUpdate, [self] {
    if (auto* p = self.Get()) p->InterstitialTick();
  });
  SetAdsTimer(0);
}

void InGamePresenter::OnDestroy() {
  if (_afterUpdateHook >= 0) MainLoop::Get().RemoveHook(_afterUpdateHook);
  _afterUpdateHook = -1;
  if (auto* instance = InGameInstance::I(); instance && instance->InGamePresenter.Get() == nullptr)
    InGameInstance::Reset();
}

float InGamePresenter::BaseAdsInterval() const {
  auto* player = Service::Player();
  const int32_t id = player ? player->PlayerStageOrderId() : 0;
  if (id > static_cast<int32_t>(GD::M().StageOrderList.size())) return Param("random_stage_ingame_ads_time");
  return Model ? Model->StageConfig.StageOrder().InGameAdsInterval : 0.f;
}

void InGamePresenter::SetAdsTimer(float time) {
  if (auto* ads = Ads()) ads->ShouldShowFullScreenAd = true;
  if (Model) Model->ArmInterstitialTimer(time, BaseAdsInterval());
}

void InGamePresenter::SetAdsTimerDelay(float second) {
  if (Model) Model->DelayInterstitialTimer(second);
}

void InGamePresenter::SetLeaderMove(bool isMove) {
  if (auto* leader = Player())
    if (leader->Model) leader->Model->SetIsMove(isMove);
}

void InGamePresenter::InterstitialTick() {
  if (!Model || !Model->TickInterstitialTimer(Time::DeltaTime())) return;
  const auto status = Model->GameStatus.Value();
  if (status == GameStatus::Play || status == GameStatus::Shop) {
    if (auto* ads = Ads()) {
      ++_interstitialRequests;
      // The ad's callbacks come later; they reach this presenter only while its scene lives.
      Ref<InGamePresenter> self(this);
      ads->ShowFullScreenAd(
          [self] {
            auto* p = self.Get();
            if (!p || p->_isChangingStage) return;
            p->SetLeaderMove(true);
            if (auto* a = Ads()) a->ShowBannerBottom();
          },
          [self] {
            auto* p = self.Get();
            if (!p || !p->Model) return;
            p->Model->EnableInterstitialTimer = false;
            p->SetLeaderMove(false);
          });
    }
  }
  SetAdsTimer(0);
}

void InGamePresenter::SetRewardItem(GlobalAntEnum::RewardType type, bool active) {
  auto* stage = Service::Stage();
  if (active && stage && stage->IsRunningReward())
    if (auto* v = _view.Get()) v->ShowComboText();
  if (auto* leader = Player())
    leader->SetRewardItem(type, active);
  else if (stage)
    stage->SetRewardItem(type, active);
  if (active) {
    if (ShowZoomHook) ShowZoomHook();
    if (auto* v = _view.Get()) v->rewardItemCountDown->StartRewardItem(type);
  }
  if (type == GlobalAntEnum::RewardType::InfinityCapacity)
    if (auto* v = _view.Get()) v->blockCapacity->SetInfinityCapacityUI(active);
}

void InGamePresenter::ChangeStage(GlobalAntEnum::TransitionScene transitionSceneType) {
  // A second request while one runs (two buttons, a double tap) would pay the load twice and skip a stage.
  if (_isChangingStage || !Model) return;
  _isChangingStage = true;
  StartRoutine(ChangeStageRoutine(transitionSceneType));
}

void InGamePresenter::CoinEffect(int32_t coin) {
  if (coin < 10) return;
  auto& pool = ResourcePool::Instance();
  auto& random = Random::Default();
  const auto tmpl = pool.LoadTemplate("Prefabs/Effect/CoinEffect");
  Vector3 at{0.f};
  if (auto* leader = Player()) at = leader->GetTransform().Position();
  Quaternion facing(1.f, 0.f, 0.f, 0.f);
  if (auto* camera = World::Get().FindObjectOfType<Camera>()) facing = camera->GetTransform().Rotation();
  const int count = random.Range(1, 4);
  for (int i = 0; i < count; ++i) {
    const Vector3 offset{random.Range(-2.5f, 2.5f), random.Range(1.5f, 5.f), random.Range(-2.5f, 2.5f)};
    if (auto* obj = pool.CloneObjectInstance(ResourcePool::ObjectType::CoinEffect, tmpl, at + offset, facing))
      if (auto* effect = obj->GetComponent<::af::CoinEffect>()) effect->Init();
  }
  auto* stage = Service::Stage();
  if (stage && stage->RewardExchangeTimeValue() > 0) {
    const Vector3 offset{0.f, random.Range(1.5f, 6.f), 0.f};
    if (auto* obj =
            pool.CloneObjectInstance(ResourcePool::ObjectType::RewardCoinEffect, tmpl, at + offset, facing))
      if (auto* effect = obj->GetComponent<::af::CoinEffect>())
        effect->Init(Trunc(Param("reward_exchange_coin_rate") * static_cast<float>(coin)) - coin);
  }
}

Routine InGamePresenter::ChangeStageRoutine(GlobalAntEnum::TransitionScene direction) {
  if (Trunc(Param("offline_playable")) == 1 && !Reachability::HasAnyReachability()) {
    if (auto* errors = ErrorPopupManager::Instance()) errors->ShowNetworkError([] { Application::Quit(); });
    _isChangingStage = false;
    co_return;
  }
  SetLeaderMove(false);

  auto* player = Service::Player();
  auto* stage = Service::Stage();
  auto* analytics = Analytics();
  // The payout: the carried load is paid and saved before anything else can happen to it.
  int32_t coins = 0;
  if (TruckStack* stack = LeaderStack(Player())) {
    float sum = 0.f;
    for (const auto& block : stack->StackList)
      if (auto* b = block.Get()) sum += b->CoinRate;
    coins = Trunc(sum);
    stack->GetGameObject().SetActive(false);
    stack->ResetStack();
  }
  CoinEffect(coins);
  if (player) {
    const bool rewardExchange = stage && stage->RewardExchangeTimeValue() > 0;
    player->AddCoin(rewardExchange ? Trunc(static_cast<float>(coins) * Param("reward_exchange_coin_rate"))
                                   : coins);
  }
  if (stage) stage->ResetRewardItem();

  const int32_t orderId = Model->StageConfig.StageOrder().Id;
  const int32_t playerOrder = player ? player->PlayerStageOrderId() : orderId;
  if (direction == GlobalAntEnum::TransitionScene::Next) {
    if (stage && stage->RetryStageOrder != 0) {
      if (player) player->SetPlayerStageProgress(0);
      stage->RetryStageOrder = 0;
    } else {
      if (player) {
        player->SetCurrentStageNum(orderId + 1);
        player->SetPlayerStageProgress(0);
      }
      if (stage) stage->RetryStageOrder = 0;
      if (analytics) {
        analytics->SendClearProgressEvent(playerOrder, Model->NowProgress * 10);
        analytics->SendClearStage(playerOrder);
      }
      if (playerOrder == 1)
        if (auto* v = _view.Get()) v->ShowReviewPopup();
      bool tenjin = IsMultipleOf(playerOrder, Param("interval_tenjin_clear_event"));
      for (const auto& e : GD::M().TenjinEventList) tenjin = tenjin || e.OrderId == playerOrder;
      if (tenjin && analytics) analytics->SendTenjinClearEvent(playerOrder);
    }
    if (player) player->SetPlayerStageOrderId(playerOrder + 1);
  } else {
    if (stage) stage->RetryStageOrder = orderId - 1;
    if (player) player->SetPlayerStageOrderId(playerOrder - 1);
  }

  const int32_t newId = player ? player->PlayerStageOrderId() : playerOrder;
  const bool showAd = newId > static_cast<int32_t>(GD::M().StageOrderList.size())
                          ? IsMultipleOf(newId, Param("random_stage_clear_ads_inteval"))
                          : Model->StageConfig.StageOrder().IsShowAds;
  if (auto* ads = Ads(); ads && showAd) {
    // The change goes on when the ad has closed (or was refused), not while it shows: the reload must
    // not happen under the ad.
    auto done = std::make_shared<bool>(false);
    ads->ShowFullScreenAd(
        [done] {
          if (auto* a = Ads()) a->ShouldShowFullScreenAd = true;
          *done = true;
        },
        [] {});
    co_await WaitUntil(std::shared_ptr<const bool>(done));
  }
  co_await WaitMilliseconds(Trunc(Param("before_show_fade_panel_time") * 1000.f));
  if (auto* v = _view.Get()) co_await v->ShowFadePanel();
  SceneManager::LoadScene(std::string(GlobalSceneName::InGame));
}

namespace {

TruckStack* LeaderStack(CharacterPresenter* leader) {
  if (leader && leader->Model) return leader->Model->Stack.Get();
  return nullptr;
}

}  // namespace

}  // namespace af
