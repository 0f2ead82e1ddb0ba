/*
 * Runs the shop panel from its slide in to its slide out. Show activates the panel and passes on
 * to Init, which puts the session into the Shop status, wires the buttons once, binds the tabs
 * anew on each opening and lets UpdateCurrentTab show one of them. Close restores the camera, the
 * leader's movement and the Play status, then slides the panel away. Rewarded carries the fact of
 * a video purchase from AfterRewardedPurchase to Close, which reads and clears it. Both slides
 * share the handle slide_, so starting one ends the other.
 */
#include "progression/UpgradePopup.h"

#include <string>

#include "audio/ZnAudioManager.h"
#include "base/Globals.h"
#include "base/Service.h"
#include "ingame/character/CharacterHooks.h"
#include "ingame/character/CharacterModel.h"
#include "ingame/character/CharacterPresenter.h"
#include "ingame/session/InGameModel.h"
#include "ingame/session/InGamePresenter.h"
#include "ingame/shared/InGameInstance.h"
#include "platform/core/GameObject.h"
#include "platform/core/MessageBroker.h"
#include "platform/core/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/PlayerTab.h"
#include "progression/TrolleyTab.h"
#include "progression/WorkerTab.h"
#include "services/GlobalEventName.h"
#include "services/ParameterService.h"
#include "services/PlayerService.h"
#include "ui/ZnPopupManager.h"
#include "util/ZnUtil.h"

namespace af {

namespace {

// Gives null both without an in-game instance and with an empty presenter reference, so callers
// test the result before using it.
InGamePresenter* Session() {
  auto* instance = InGameInstance::I();
  return instance ? instance->InGamePresenter.Get() : nullptr;
}

void SetGameStatus(GameStatus status) {
  if (InGamePresenter* p = Session(); p && p->Model) p->Model->SetGameStatus(status);
}

void PlaySound(const char* name) {
  if (auto* audio = GAM::I()) audio->PlaySE(name);
}

}  // namespace

void UpgradePopup::Show() {
  if (isOpen_) return;
  slide_.Kill();
  GetGameObject().SetActive(true);
  // A slide in starts from kHiddenY even if a slide out was cut off halfway.
  if (auto* rect = GetGameObject().GetComponent<RectTransform>()) rect->AnchoredPosition = {0.f, kHiddenY};
  SlideTo(0.f, false);
  PlaySound("popup");
  Init();
}

void UpgradePopup::Init() {
  isOpen_ = true;
  SetGameStatus(GameStatus::Shop);
  // The first opening starts on Worker; later ones return to the tab selected last, since Close
  // leaves _currentTabType alone.
  if (!hasShownTab_) {
    hasShownTab_ = true;
    _currentTabType = ShopTabType::Worker;
  }
  // These subscriptions last beyond one opening, so attaching them again each time would run a
  // handler several times per click.
  if (!handlersAttached_) {
    handlersAttached_ = true;
    if (Button* b = _closeBtn.Get()) Disposables().Add(b->OnClick().Subscribe([this] { Close(); }));
    if (Button* b = _workerBtn.Get())
      Disposables().Add(b->OnClick().Subscribe([this] { UpdateCurrentTab(ShopTabType::Worker); }));
    if (Button* b = _playerBtn.Get())
      Disposables().Add(b->OnClick().Subscribe([this] { UpdateCurrentTab(ShopTabType::Player); }));
    if (Button* b = _trolleyBtn.Get())
      Disposables().Add(b->OnClick().Subscribe([this] { UpdateCurrentTab(ShopTabType::Trolley); }));
  }
  const std::array<ShopTabType, 3> types{ShopTabType::Worker, ShopTabType::Player, ShopTabType::Trolley};
  for (ShopTabType t : types)
    if (BaseTab* tab = Tab(t)) {
      tab->Init(*this);
      // Every tab is hidden here, the current one included; UpdateCurrentTab below brings one
      // back.
      tab->GetGameObject().SetActive(false);
    }
  UpdateCurrentTab(_currentTabType);
  // A coin purchase in one tab changes what the other two can afford.
  for (size_t i = 0; i < types.size(); ++i) {
    BaseTab* tab = Tab(types[i]);
    // The handler outlives this loop, so i and types are captured by copy. With i = 1 (Player) it
    // refreshes Worker and Trolley; the buying tab gets its own refresh in RefreshByPurchase. A
    // missing tab leaves an empty Disposable in its slot.
    countSubscriptions_[i] = tab ? tab->UpgradeCount->Subscribe(
                                       [this, i, types](const int32_t&) {
                                         for (size_t j = 0; j < types.size(); ++j)
                                           if (j != i)
                                             if (BaseTab* other = Tab(types[j])) other->Refresh();
                                       },
                                       true)
                                 : Disposable();
  }
}

// Null stands for an unset tab as well as a value outside the three enumerators, so callers check
// it.
BaseTab* UpgradePopup::Tab(ShopTabType type) const {
  switch (type) {
    case ShopTabType::Worker:
      return _workerTab.Get();
    case ShopTabType::Player:
      return _playerTab.Get();
    case ShopTabType::Trolley:
      return _trolleyTab.Get();
  }
  return nullptr;
}

// Hides the old tab before showing the new one, which keeps a click on the already selected tab
// harmless: it is hidden, refreshed and shown again.
void UpgradePopup::UpdateCurrentTab(ShopTabType tabType) {
  if (BaseTab* current = _currentTab.Get()) current->GetGameObject().SetActive(false);
  _currentTabType = tabType;
  const Color selected = ZnUtil::GetColorFromCode("#F62222");
  const Color other = ZnUtil::GetColorFromCode("#23B7F5");
  auto colour = [&](Button* b, ShopTabType t) {
    if (!b) return;
    if (auto* image = b->GetGameObject().GetComponent<Image>())
      image->TintColor = t == tabType ? selected : other;
  };
  colour(_workerBtn.Get(), ShopTabType::Worker);
  colour(_playerBtn.Get(), ShopTabType::Player);
  colour(_trolleyBtn.Get(), ShopTabType::Trolley);
  BaseTab* tab = Tab(tabType);
  _currentTab = Ref<BaseTab>(tab);
  if (tab) {
    tab->Refresh();
    tab->GetGameObject().SetActive(true);
  }
  if (Text* title = _titleText.Get()) title->Value = "Upgrade " + std::string(ShopTabTypeName(tabType));
}

void UpgradePopup::RefreshByPurchase(BaseTab& tab) {
  InGamePresenter* session = Session();
  if (session) session->SetAdsTimer(0);
  if (auto* popups = ZnPopupManager::Instance()) popups->ShowWallet();
  Service::Player().SetIsTutorialShop(true);
  // The new level must be stored by now, because subscribers re-read their values on this message.
  MessageBroker::Default().Publish(GlobalEventName::ChangePlayerParam);
  if (SetFinishTutorialHook) SetFinishTutorialHook();
  PlaySound("upgrade");
  tab.RefreshByPurchase();
}

void UpgradePopup::AfterRewardedPurchase() {
  if (InGamePresenter* session = Session()) {
    session->SetAdsTimer(0);
    session->SetAdsTimerDelay(Param("delay_reset_interstitial_timer_after_upgrade"));
  }
  SetRewardedFlag(true);
}

void UpgradePopup::Close() {
  if (!isOpen_) return;
  isOpen_ = false;
  if (ShowCameraHook)
    ShowCameraHook(GlobalAntEnum::CameraType::Nest);
  else if (CharacterHooks::ShowCamera)
    CharacterHooks::ShowCamera(GlobalAntEnum::CameraType::Nest);
  InGamePresenter* session = Session();
  if (auto* instance = InGameInstance::I())
    if (CharacterPresenter* leader = instance->PlayerPresenter.Get(); leader && leader->Model)
      leader->Model->SetIsMove(true);
  SetGameStatus(GameStatus::Play);
  if (CheckUpgradeTutorialHook) CheckUpgradeTutorialHook();
  SlideTo(kHiddenY, true);
  // Rewarded must be read before the reset below: a video purchase during this opening skips the
  // timer, even on a stage whose AfterUpgradeAds is 1.
  if (session && session->Model && session->Model->StageConfig.StageOrder().AfterUpgradeAds == 1 && !Rewarded)
    session->SetAdsTimer(Param("show_after_ads_shop_time"));
  Rewarded = false;
  for (auto& s : countSubscriptions_) s.Dispose();
}

void UpgradePopup::SlideTo(float y, bool hideAtEnd) {
  auto* rect = GetGameObject().GetComponent<RectTransform>();
  if (!rect) return;
  slide_.Kill();
  Ref<RectTransform> r(rect);
  // The callbacks test the Ref on each step, so an empty one is never written through. OutBack
  // runs slightly past the target and settles; InBack first pulls back before leaving.
  slide_ = To<Vector2>(
               [r] {
                 return r.Get() ? r->AnchoredPosition : Vector2{0, 0};
               },
               [r](const Vector2& v) {
                 if (RectTransform* t = r.Get()) t->AnchoredPosition = v;
               },
               Vector2{0.f, y}, kSlideTime)
               .SetTarget(Life())
               .SetEase(hideAtEnd ? Ease::InBack : Ease::OutBack);
  if (hideAtEnd) {
    // Deactivation waits for the end of the tween, otherwise the slide out would not be seen.
    Ref<GameObject> obj(&GetGameObject());
    slide_.OnComplete([obj] {
      if (GameObject* o = obj.Get()) o->SetActive(false);
    });
  }
}

}  // namespace af
