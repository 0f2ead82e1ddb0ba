/*
 * Guides the first stage from breaking blocks to the exchange, the upgrade shop and then the map,
 * using arrows, a hand and camera looks. Init reads the settings and picks the starting step from
 * the player's stored flags, then Bind subscribes to the load, the leader's state, the block count
 * and area entries. Those events and the Check methods move _currentTutorialStep forward: 1 leads
 * to the exchange, 2 to the shop, 3 follows the shop's reveal and 4 ends the sequence. Delayed
 * work goes through timers tied to the component's life and checks a Ref before use.
 */
#include "progression/Tutorial.h"

#include "base/GlobalAntEnum.h"
#include "base/Service.h"
#include "ingame/character/CharacterHooks.h"
#include "ingame/character/CharacterModel.h"
#include "ingame/character/CharacterPresenter.h"
#include "ingame/exchange/Exchange.h"
#include "ingame/exchange/Nest.h"
#include "ingame/exchange/UpgradeShop.h"
#include "ingame/session/InGameModel.h"
#include "ingame/session/InGamePresenter.h"
#include "ingame/shared/HitGimmick.h"
#include "ingame/shared/InGameInstance.h"
#include "ingame/stack/TruckStack.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/MessageBroker.h"
#include "platform/core/TimerManager.h"
#include "platform/core/TweenManager.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"
#include "progression/SessionLinks.h"
#include "services/ABTestService.h"
#include "services/ParameterService.h"
#include "services/PlayerService.h"
#include "services/ResourcesData.h"
#include "services/WordService.h"
#include "util/ZnUtil.h"

namespace af {

namespace {

using Camera = GlobalAntEnum::CameraType;
using State = GlobalAntEnum::CharacterStateType;

bool Switch(std::string_view key) {
  return Service::ABTest().IsDuringABTest(key);
}

CharacterPresenter* Leader() {
  InGameInstance* instance = InGameInstance::I();
  return instance ? instance->PlayerPresenter.Get() : nullptr;
}

}  // namespace

// Off the first stage, or with the tutorial switched off, everything is shown unlocked and the
// method returns before Bind, so no event reaches the tutorial. Without a session model the order
// is 0 and takes that same path.
void Tutorial::Init() {
  BreakableFragmentWhenZeroSpeed = Switch("breakable_fragment_when_zero_speed");
  InGameModel* model = session_links::Model();
  const int32_t order = model ? model->StageConfig.StageOrder().Id : 0;
  auto& player = Service::Player();
  if (order != 1 || !Switch("enable_tutorial")) {
    _isFinish = true;
    ShowExchange();
    ShowShop();
    return;
  }
  _isFinish = false;
  if (Nest* nest = _nest.Get()) {
    nest->HideLockedObject();
    // Locked looks until each is due.
    if (Exchange* exchange = nest->Exchange.Get(); exchange && !player.IsTutorialExchange())
      exchange->ShowLocked();
    if (UpgradeShop* shop = nest->UpgradeShop.Get(); shop && !player.IsTutorialShop()) shop->ShowLocked();
  }
  // The arrow on the ground is needed only until the first exchange has been made.
  if (!player.IsTutorialExchange()) CreateTutorialArrow();
  const float total = model ? static_cast<float>(model->TotalBlockCount) : 0.f;
  _exchangeBlockCount = ParamInt("tutorial_exchange_block_count");
  _exchangeCoinCount = ParamInt("tutorial_shop_coin");
  // The settings are shares of the stage's blocks: 0.5 of 120 blocks gives a threshold of 60.
  // Without a model the total is 0, and so are both thresholds.
  _changeMapCameraBlockCount = ParameterService::ToInt32(Param("tutorial_map_camera_progress") * total);
  _changeMapArrowBlockCount = ParameterService::ToInt32(Param("tutorial_map_arrow_progress") * total);
  _displayExchangeArrowTimeLimit = Param("display_exchange_arrow_time_limit");
  _adTimerAfterTutorial = Param("ad_timer_after_tutorial");
  _displayTutorialArrowWhenStackFull = Switch("display_tutorial_arrow_when_stack_full");
  _displayTutorialArrowWhenExchange = Switch("display_upgrade_tutorial_when_exchange");
  _enableExchangeCameraOnFull = Switch("enable_exchange_camera_on_full");
  _enableExchangeCameraOnTime = Switch("enable_exchange_camera_on_time");
  _enableUpgradeCamera = Switch("enable_upgrade_camera");
  _currentTutorialStep = 1;
  // The first exchange only pays the tutorial's coin while it is still to come.
  if (Switch("set_coin_with_upgrade_when_tutorial") && !player.IsTutorialExchange())
    if (Nest* nest = _nest.Get())
      if (Exchange* exchange = nest->Exchange.Get()) exchange->TutorialCoin = true;
  // Replaces the value read at the top of Init, which holds for stages without the tutorial.
  BreakableFragmentWhenZeroSpeed = Switch("breakable_fragment_when_zero_speed_in_tutorial");
  if (_adTimerAfterTutorial > 0.f)
    if (InGameInstance* instance = InGameInstance::I(); instance && instance->SetAdsTimer)
      instance->SetAdsTimer(999999.f);

  // A restart resumes at the step the stored flags say: once the first exchange is made the
  // exchange stays open and the goal is the shop; once an upgrade was bought the tutorial is over
  // but for the walk to the map.
  if (player.IsTutorialExchange()) {
    // A negative time limit switches off the timer in OnCrushStarted, since the exchange is
    // already open.
    ShowExchange();
    _currentTutorialStep = 2;
    _displayExchangeArrowTimeLimit = -1.f;
  }
  // Checked after the exchange flag, so step 3 wins when both are stored. The tutorial counts as
  // finished, yet Bind still runs, because OnBlockCount has to show the way to the map at step 3.
  if (player.IsTutorialShop()) {
    ShowShop();
    _currentTutorialStep = 3;
    _isFinish = true;
    BreakableFragmentWhenZeroSpeed = true;
  }
  Bind();
}

// The handlers hold a Ref instead of `this`, and the subscriptions are collected in Disposables().
// A leader, load or session that is not there yet is skipped, and it is not looked for again
// later.
void Tutorial::Bind() {
  auto& d = Disposables();
  Ref<Tutorial> self(this);
  CharacterPresenter* leader = Leader();
  CharacterModel* model = leader ? leader->Model.get() : nullptr;
  if (TruckStack* stack = model ? model->Stack.Get() : nullptr) {
    d.Add(stack->StackCountReactiveProperty.Subscribe([self](const int32_t& count) {
      if (Tutorial* t = self.Get()) t->OnStackCount(count);
    }));
  }
  if (model) {
    d.Add(model->CurrentStateType.Subscribe([self](const State& state) {
      if (Tutorial* t = self.Get(); t && state == State::Crush) t->OnCrushStarted();
    }));
  }
  if (InGameModel* session = session_links::Model()) {
    d.Add(session->BlockCount.Subscribe([self](const int32_t& count) {
      if (Tutorial* t = self.Get()) t->OnBlockCount(count);
    }));
  }
  d.Add(MessageBroker::Default().Receive<HitGimmick>([self](const HitGimmick& hit) {
    Tutorial* t = self.Get();
    if (!t || hit.HitType != GlobalAntEnum::HitType::Enter) return;
    using G = GlobalAntEnum::GimmickType;
    const bool exchangeDone = Service::Player().IsTutorialExchange();
    // Entering an area takes the leader's arrow away when its goal is reached: the map once the
    // tutorial is finished, the upgrade area at any time, and the exchange before the first
    // exchange is made. After that, the exchange hides it only with the full-load switch on and
    // the step past 2.
    if ((hit.GimmickType == G::Map && t->_isFinish) || hit.GimmickType == G::Upgrade ||
        (hit.GimmickType == G::Exchange &&
         (!exchangeDone || (t->_displayTutorialArrowWhenStackFull && t->_currentTutorialStep > 2))))
      t->HideLeaderArrow();
  }));
}

// Reacts to the load in two separate ways: a full load points to the exchange, and one particular
// count reveals it. A single change can trigger both.
void Tutorial::OnStackCount(int32_t count) {
  CharacterPresenter* leader = Leader();
  TruckStack* stack = leader && leader->Model ? leader->Model->Stack.Get() : nullptr;
  // Event 1: the load is full: the way to the exchange.
  if (_displayTutorialArrowWhenStackFull && stack && count >= stack->MaxStackCount && count > 0 &&
      Switch("display_tutorial_arrow_when_stack_full") &&
      (_currentTutorialStep == 1 || _currentTutorialStep == 2)) {
    // Moving to step 2 keeps the camera from turning to the exchange again at the next full load;
    // the arrow is still set each time.
    if (_currentTutorialStep == 1 && _enableExchangeCameraOnFull) {
      LookAt(static_cast<int>(Camera::Exchange));
      _currentTutorialStep = 2;
    }
    PointAt(ExchangeObject());
  }
  // Event 2, a second later: enough blocks carried reveal the exchange. Only that count is
  // scheduled, so the load's every change does not queue a timer.
  if (_isFinish || count != _exchangeBlockCount || Service::Player().IsTutorialExchange()) return;
  Ref<Tutorial> self(this);
  // The stored flags are checked again because the exchange may have been made during that second.
  // The count compared is the captured one, not the load at that moment.
  After(1.f, [self, count] {
    Tutorial* t = self.Get();
    if (!t || t->_isFinish || Service::Player().IsTutorialExchange() || count != t->_exchangeBlockCount)
      return;
    t->ShowExchange();
    // The arrow waits for the length of a camera look, so it comes after the reveal.
    t->After(kCameraLookSeconds, [self] {
      Tutorial* u = self.Get();
      if (u && Switch("display_arrow_after_stack_exhange_block_count")) u->PointAt(u->ExchangeObject());
    });
  });
}

// The comparisons are for equality, so each reaction belongs to one exact count and does not
// repeat as the count rises.
void Tutorial::OnBlockCount(int32_t count) {
  if (count == 1) HideTutorialArrow();
  // Needs step 3, so the camera turns to the map only after the shop has been shown; step 4 then
  // stops a second look.
  if (count == _changeMapCameraBlockCount && _currentTutorialStep == 3) {
    LookAt(static_cast<int>(Camera::Map));
    _currentTutorialStep = 4;
  }
  // A threshold of 0, as with no blocks or a zero setting, never shows the arrow.
  if (count == _changeMapArrowBlockCount && count > 0) PointAt(MapObject());
}

// Starts the time limit at the first crush only. The limit is copied before the member is set to
// -1, which marks it as used for later crushes.
void Tutorial::OnCrushStarted() {
  if (_displayExchangeArrowTimeLimit < 0.f) return;
  const float limit = _displayExchangeArrowTimeLimit;
  _displayExchangeArrowTimeLimit = -1.f;
  Ref<Tutorial> self(this);
  _exchangeTimer = TimerManager::Default().Timer(limit, WeakLife(Life()), [self] {
    Tutorial* t = self.Get();
    // Still at step 1 means that a full load has not moved the tutorial on, so the exchange is
    // revealed by time instead.
    if (!t || t->_currentTutorialStep != 1) return;
    t->_currentTutorialStep = 2;
    if (t->_enableExchangeCameraOnTime) t->ShowCamera(static_cast<int>(Camera::Exchange));
    t->ShowExchange();
    t->After(kCameraLookSeconds, [self] {
      Tutorial* u = self.Get();
      if (!u) return;
      if (Switch("display_arrow_after_stack_exhange_block_count")) u->PointAt(u->ExchangeObject());
      // The camera goes back to the player in the same delayed call that sets the arrow, and only
      // if it was turned away above.
      if (u->_enableExchangeCameraOnTime) u->ShowCamera(static_cast<int>(Camera::Player));
    });
  });
}

// Acts at step 2 only. With a goal of 50 coins and 60 owned, the shop opens at once with arrow and
// hand. With too few coins it opens only if the switch allows, and the arrow then waits for the
// camera look. Otherwise the step stays at 2 and a later call can try again.
void Tutorial::CheckShopTutorial() {
  if (_isFinish) return;
  if (Service::Player().Coin() >= _exchangeCoinCount && _currentTutorialStep == 2) {
    PointAt(ShopObject());
    ShowShop();
    // The hand is left out for a player who has already bought an upgrade.
    if (!Service::Player().IsTutorialShop()) ShowHand();
  } else if (_displayTutorialArrowWhenExchange && _currentTutorialStep == 2) {
    if (_enableUpgradeCamera) ShowCamera(static_cast<int>(Camera::Upgrade));
    ShowShop();
    Ref<Tutorial> self(this);
    After(kCameraLookSeconds, [self] {
      Tutorial* t = self.Get();
      if (!t) return;
      t->PointAt(t->ShopObject());
      if (t->_enableUpgradeCamera) t->ShowCamera(static_cast<int>(Camera::Player));
    });
  } else {
    return;
  }
  _currentTutorialStep = 3;
}

// Runs once, as step 4 closes the guard. A setting of 0 or less turns these ads off and also
// leaves the step at 3.
void Tutorial::CheckUpgradeTutorial() {
  if (_currentTutorialStep != 3 || _adTimerAfterTutorial <= 0.f) return;
  _currentTutorialStep = 4;
  Ref<Tutorial> self(this);
  After(1.f, [self] {
    Tutorial* t = self.Get();
    if (!t) return;
    Service::Ad().ShowFullScreenAd([] {});
    // The first ad comes after one second and the next ones at the set interval. The handle is
    // kept so that OnDestroy can end the repetition.
    t->_adsTimer = TimerManager::Default().Interval(
        t->_adTimerAfterTutorial, WeakLife(t->Life()), [] { Service::Ad().ShowFullScreenAd([] {}); }, true);
  });
}

void Tutorial::SetFinishTutorial() {
  // Only a running tutorial ends: a purchase on a later stage changes nothing here.
  if (_isFinish) return;
  // From here on CheckShopTutorial returns at once, the delayed reveal in OnStackCount is dropped,
  // and entering the map area hides the leader's arrow.
  _isFinish = true;
  HideHand();
  HideLeaderArrow();
  BreakableFragmentWhenZeroSpeed = true;
}

// Returns the arrow's own material, or null when neither the object nor its children have a
// renderer.
std::shared_ptr<Material> Tutorial::SetTutorialArrowColor(GameObject& arrow) {
  auto* renderer = arrow.GetComponent<MeshRenderer>();
  if (!renderer) renderer = arrow.GetComponentInChildren<MeshRenderer>(true);
  if (!renderer) return nullptr;
  // The material is copied before tinting, so other meshes that share the original keep their
  // colour. A renderer without one gets plain white.
  auto material = renderer->MaterialPtr ? std::make_shared<Material>(*renderer->MaterialPtr)
                                        : std::make_shared<Material>(Color{1.f, 1.f, 1.f, 1.f});
  const std::string code = Service::Word().GetWord("tutorial_arrow_color_code");
  // Without a colour code the copied material keeps its colour.
  if (!code.empty()) material->BaseColor = ZnUtil::GetColorFromCode(code);
  renderer->MaterialPtr = material;
  return material;
}

void Tutorial::CreateTutorialArrow() {
  GameObject* arrow = Resources::Instantiate(std::string(ResourcesData::InGame) + "/Arrow", nullptr);
  if (!arrow) return;
  _arrow = Ref<GameObject>(arrow);
  _arrowMaterial = SetTutorialArrowColor(*arrow);
  Transform& t = arrow->GetTransform();
  t.SetPosition(kArrowPosition);
  Ref<GameObject> ref(arrow);
  // Swings the arrow between the two z values without end. Each step reads the position afresh and
  // replaces z alone, so x and y keep whatever they were set to.
  _arrowLoop = DOValue(kArrowPosition.z, kArrowLoopZ, kArrowLoopTime,
                       [ref](float z) {
                         if (GameObject* a = ref.Get()) {
                           Vector3 p = a->GetTransform().Position();
                           p.z = z;
                           a->GetTransform().SetPosition(p);
                         }
                       })
                   .SetEase(Ease::Linear)
                   .SetLoops(-1, LoopType::Yoyo)
                   .SetTarget(WeakLife(arrow->Life()));
}

// Ends the endless loop before hiding, so no tween goes on moving an invisible arrow.
void Tutorial::HideTutorialArrow() {
  _arrowLoop.Kill();
  if (GameObject* arrow = _arrow.Get()) arrow->SetActive(false);
}

bool Tutorial::IsGroundArrowShown() const {
  return _arrow && _arrow.Get()->ActiveSelf();
}

void Tutorial::ShowHand() {
  GameObject* hand = _tutorialHand.Get();
  if (!hand) return;
  hand->SetActive(true);
  auto* rect = hand->GetComponent<RectTransform>();
  if (!rect) return;
  // A second call ends the running loop and puts the hand back at its start; otherwise the new
  // swing would begin from wherever the hand happened to be.
  _handLoop.Kill();
  rect->AnchoredPosition = kHandFrom;
  Ref<RectTransform> ref(rect);
  _handLoop = To<Vector2>([ref] { return ref ? ref.Get()->AnchoredPosition : kHandFrom; },
                          [ref](const Vector2& p) {
                            if (RectTransform* r = ref.Get()) r->AnchoredPosition = p;
                          },
                          kHandTo, 1.f)
                  .SetEase(Ease::Linear)
                  .SetLoops(-1, LoopType::Yoyo)
                  .SetTarget(WeakLife(rect->Life()));
}

void Tutorial::HideHand() {
  _handLoop.Kill();
  if (GameObject* hand = _tutorialHand.Get()) hand->SetActive(false);
}

bool Tutorial::IsHandShown() const {
  return _tutorialHand && _tutorialHand.Get()->ActiveSelf();
}

// A missing target leaves the present arrow as it is; removing it is the job of HideLeaderArrow.
void Tutorial::PointAt(GameObject* target) {
  if (!target) return;
  if (CharacterPresenter* leader = Leader()) leader->SetTutorialArrow(target, true);
}

void Tutorial::HideLeaderArrow() {
  if (CharacterPresenter* leader = Leader()) leader->SetTutorialArrow(nullptr, false);
}

void Tutorial::ShowCamera(int type) {
  if (CharacterHooks::ShowCamera) CharacterHooks::ShowCamera(static_cast<GlobalAntEnum::CameraType>(type));
}

// With `back` set, the camera returns to the player after the look time; without it, the camera
// stays on the target.
void Tutorial::LookAt(int type, bool back) {
  ShowCamera(type);
  if (!back) return;
  Ref<Tutorial> self(this);
  After(kCameraLookSeconds, [self] {
    if (Tutorial* t = self.Get()) t->ShowCamera(static_cast<int>(Camera::Player));
  });
}

// The timer is bound to the component's life and its handle is collected with the subscriptions,
// so callers need not keep it.
void Tutorial::After(float seconds, std::function<void()> fn) {
  Disposables().Add(TimerManager::Default().Timer(seconds, WeakLife(Life()), std::move(fn), true));
}

// Null when the nest or its exchange is missing, which PointAt accepts.
GameObject* Tutorial::ExchangeObject() const {
  Nest* nest = _nest.Get();
  Exchange* exchange = nest ? nest->Exchange.Get() : nullptr;
  return exchange ? &exchange->GetGameObject() : nullptr;
}

GameObject* Tutorial::ShopObject() const {
  Nest* nest = _nest.Get();
  UpgradeShop* shop = nest ? nest->UpgradeShop.Get() : nullptr;
  return shop ? &shop->GetGameObject() : nullptr;
}

GameObject* Tutorial::MapObject() const {
  Nest* nest = _nest.Get();
  return nest ? nest->Map.Get() : nullptr;
}

// Undoes the locked look that Init gives the exchange. Several paths may call it, so it can run
// more than once in a stage.
void Tutorial::ShowExchange() {
  Nest* nest = _nest.Get();
  if (Exchange* exchange = nest ? nest->Exchange.Get() : nullptr) exchange->ShowNormal();
}

void Tutorial::ShowShop() {
  Nest* nest = _nest.Get();
  if (UpgradeShop* shop = nest ? nest->UpgradeShop.Get() : nullptr) shop->ShowNormal();
}

// Ends the loops and the two timers that are held in members and not collected in Disposables().
void Tutorial::OnDestroy() {
  _arrowLoop.Kill();
  _handLoop.Kill();
  _exchangeTimer.Dispose();
  _adsTimer.Dispose();
  _arrowMaterial.reset();
}

}  // namespace af
