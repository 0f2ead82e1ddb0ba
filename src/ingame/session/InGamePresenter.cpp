#include "ingame/session/InGamePresenter.h"

#include <cmath>

#include "base/Globals.h"
#include "base/Service.h"
#include "data/ZnDataManagerModel.h"
#include "ingame/character/CharacterModel.h"
#include "ingame/character/CharacterPresenter.h"
#include "ingame/character/CharacterView.h"
#include "ingame/construction/InGameFactory.h"
#include "ingame/exchange/CoinEffect.h"
#include "ingame/pool/ResourcePool.h"
#include "ingame/session/InGameView.h"
#include "ingame/shared/HitGimmick.h"
#include "ingame/shared/InGameInstance.h"
#include "ingame/stack/Block.h"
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
#include "services/ABTestService.h"
#include "services/GlobalEventName.h"
#include "services/GlobalSceneName.h"
#include "services/ParameterService.h"
#include "services/PlayerService.h"
#include "services/StageService.h"
#include "ui/ErrorPopupManager.h"
#include "ui/ZnPopupManager.h"

namespace af {

namespace {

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

void InGamePresenter::SetFactory(InGameFactory* factory) {
  _factory = factory;
}

void InGamePresenter::SetView(InGameView* view) {
  _view = view;
}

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
  Service::Ad().ShouldShowFullScreenAd = true;
  Service::Ad().ShowBannerBottom();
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
  // The parts below the session reach it only through these; they go quiet with the presenter.
  if (InGameInstance* instance = InGameInstance::I()) {
    Ref<InGamePresenter> self(this);
    instance->StageOrder = [self]() -> const StageOrderEntity* {
      InGamePresenter* p = self.Get();
      return p && p->Model ? &p->Model->StageConfig.StageOrder() : nullptr;
    };
    instance->SetAdsTimer = [self](float time) {
      if (InGamePresenter* p = self.Get()) p->SetAdsTimer(time);
    };
    instance->SetAdsTimerDelay = [self](float second) {
      if (InGamePresenter* p = self.Get()) p->SetAdsTimerDelay(second);
    };
  }
  if (auto* factory = _factory.Get()) factory->Init(Model->StageConfig);
  if (auto* view = _view.Get()) view->Init(*Model);
  Bind();
  Service::Analytics().SendStartStage(Model->StageConfig.StageOrder().Id);
  if (auto* view = _view.Get()) view->stageProgress->SetDefaultUI();
  if (TutorialInitHook) TutorialInitHook();
  if (ShowNestCameraZoomHook) ShowNestCameraZoomHook();
  if (Service::ABTest().IsDuringABTest("spawn_minion_ant_animation"))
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
  const int32_t id = Service::Player().PlayerStageOrderId();
  if (id > static_cast<int32_t>(GD::M().StageOrderList.size())) return Param("random_stage_ingame_ads_time");
  return Model ? Model->StageConfig.StageOrder().InGameAdsInterval : 0.f;
}

void InGamePresenter::SetAdsTimer(float time) {
  Service::Ad().ShouldShowFullScreenAd = true;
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
    ++_interstitialRequests;
    // The ad's callbacks come later; they reach this presenter only while its scene lives.
    Ref<InGamePresenter> self(this);
    Service::Ad().ShowFullScreenAd(
        [self] {
          auto* p = self.Get();
          if (!p || p->_isChangingStage) return;
          p->SetLeaderMove(true);
          Service::Ad().ShowBannerBottom();
        },
        [self] {
          auto* p = self.Get();
          if (!p || !p->Model) return;
          p->Model->EnableInterstitialTimer = false;
          p->SetLeaderMove(false);
        });
  }
  SetAdsTimer(0);
}

void InGamePresenter::SetRewardItem(GlobalAntEnum::RewardType type, bool active) {
  auto& stage = Service::Stage();
  if (active && stage.IsRunningReward())
    if (auto* v = _view.Get()) v->ShowComboText();
  if (auto* leader = Player())
    leader->SetRewardItem(type, active);
  else
    stage.SetRewardItem(type, active);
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
  if (Service::Stage().RewardExchangeTimeValue() > 0) {
    const Vector3 offset{0.f, random.Range(1.5f, 6.f), 0.f};
    if (auto* obj =
            pool.CloneObjectInstance(ResourcePool::ObjectType::RewardCoinEffect, tmpl, at + offset, facing))
      if (auto* effect = obj->GetComponent<::af::CoinEffect>())
        effect->Init(Trunc(Param("reward_exchange_coin_rate") * static_cast<float>(coin)) - coin);
  }
}

void InGamePresenter::PayCarriedLoad() {
  // The carried load is paid and saved before anything else can happen to it.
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
  const bool rewardExchange = Service::Stage().RewardExchangeTimeValue() > 0;
  Service::Player().AddCoin(
      rewardExchange ? Trunc(static_cast<float>(coins) * Param("reward_exchange_coin_rate")) : coins);
}

void InGamePresenter::LeaveForScene(std::string sceneName) {
  if (_isChangingStage || !Model) return;
  _isChangingStage = true;
  SetLeaderMove(false);
  Model->StopCounting();
  {
    // The load is paid in one commit, as a stage change pays it; the progress stays as stored for the
    // session that comes back.
    auto action = Service::Player().BeginAction();
    PayCarriedLoad();
  }
  SceneManager::LoadScene(std::move(sceneName));
}

Routine InGamePresenter::ChangeStageRoutine(GlobalAntEnum::TransitionScene direction) {
  if (Trunc(Param("offline_playable")) == 1 && !Reachability::HasAnyReachability()) {
    if (auto* errors = ErrorPopupManager::Instance()) errors->ShowNetworkError([] { Application::Quit(); });
    _isChangingStage = false;
    co_return;
  }
  SetLeaderMove(false);
  Model->StopCounting();

  auto& player = Service::Player();
  auto& stage = Service::Stage();
  auto& analytics = Service::Analytics();
  // The payout and the move to the next stage order are one commit: a kill in between can neither
  // pay the load twice nor reset the progress without moving on.
  {
    auto action = player.BeginAction();
    PayCarriedLoad();
    stage.ResetRewardItem();

    // The stage order being played (an earlier one while replaying) and the newest one the player has
    // reached. A replay never moves the newest order or its saved progress: going back replays the
    // order before the one played, and Next from a replay returns to the newest order as it was left.
    const int32_t orderId = Model->StageConfig.StageOrder().Id;
    const int32_t playerOrder = player.PlayerStageOrderId();
    if (direction == GlobalAntEnum::TransitionScene::Next) {
      if (stage.RetryStageOrder != 0) {
        stage.RetryStageOrder = 0;
      } else {
        player.SetCurrentStageNum(orderId + 1);
        player.SetPlayerStageProgress(0);
        analytics.SendClearProgressEvent(playerOrder, Model->NowProgress * 10);
        analytics.SendClearStage(playerOrder);
        if (playerOrder == 1)
          if (auto* v = _view.Get()) v->ShowReviewPopup();
        bool tenjin = IsMultipleOf(playerOrder, Param("interval_tenjin_clear_event"));
        for (const auto& e : GD::M().TenjinEventList) tenjin = tenjin || e.OrderId == playerOrder;
        if (tenjin) analytics.SendTenjinClearEvent(playerOrder);
        player.SetPlayerStageOrderId(playerOrder + 1);
        // A key for the box game with each stage order cleared (a replay earns none).
        player.AddKey(1);
      }
    } else if (orderId > 1) {
      stage.RetryStageOrder = orderId - 1;
    }
  }

  const int32_t newId = player.PlayerStageOrderId();
  const bool showAd = newId > static_cast<int32_t>(GD::M().StageOrderList.size())
                          ? IsMultipleOf(newId, Param("random_stage_clear_ads_inteval"))
                          : Model->StageConfig.StageOrder().IsShowAds;
  if (showAd) {
    // The change goes on when the ad has closed (or was refused), not while it shows: the reload must
    // not happen under the ad.
    auto done = std::make_shared<bool>(false);
    Service::Ad().ShowFullScreenAd(
        [done] {
          Service::Ad().ShouldShowFullScreenAd = true;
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
