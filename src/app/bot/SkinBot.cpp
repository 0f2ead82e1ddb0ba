#include "app/bot/SkinBot.h"

#include "app/bot/AutoplayBot.h"
#include "app/bot/AutoplayStats.h"
#include "base/Service.h"
#include "ingame/session/InGameModel.h"
#include "ingame/session/InGamePresenter.h"
#include "ingame/shared/InGameInstance.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "services/GlobalSceneName.h"
#include "services/PlayerService.h"
#include "services/SkinService.h"
#include "skin/BoxCell.h"
#include "skin/BoxGameOpener.h"
#include "skin/SelectBoxPopup.h"
#include "skin/SkinAwardPopup.h"
#include "skin/SkinEntryButton.h"
#include "skin/SkinPresenter.h"
#include "skin/SkinTabButton.h"
#include "skin/SkinView.h"

namespace af {

namespace {

bool Shown(const Ref<Button>& button) {
  const Button* b = button.Get();
  return b && b->GetGameObject().ActiveInHierarchy() && b->IsInteractableInHierarchy();
}

}  // namespace

bool SkinBot::CanUnlock() {
  auto& skins = Service::Skin();
  return skins.GetGachaSkin(SkinType::Normal).has_value() || skins.GetGachaSkin(SkinType::Item).has_value();
}

void SkinBot::Update() {
  const float dt = Time::DeltaTime();
  clock_ += dt;
  tapIn_ -= dt;
  // An advert covers the screen: nothing can be pressed until it has gone.
  if (Service::Has(&ServiceSlots::Ad) && Service::Ad().IsFullScreenAdShowing()) return;
  if (SceneManager::ActiveSceneName() == GlobalSceneName::Skin)
    Skin(dt);
  else
    InGame(dt);
}

bool SkinBot::AnswerBoxGame(float dt) {
  auto* opener = World::Get().FindObjectOfType<BoxGameOpener>();
  if (!opener) return false;
  SkinAwardPopup* award = opener->Award();
  SelectBoxPopup* game = opener->Current();
  if (award && !award->IsHiding()) {
    popupSeen_ += dt;
    if (popupSeen_ >= 2.f * kLookSeconds && Shown(award->GetBtn)) {
      award->GetBtn->Click();
      popupSeen_ = 0.f;
    }
    return true;
  }
  if (!game || game->IsHiding()) return false;
  if (game->IsRetryPending()) return true;
  if (game != game_.Get()) {
    game_ = Ref<SelectBoxPopup>(game);
    retries_ = 0;
  }
  popupSeen_ += dt;
  if (popupSeen_ < kLookSeconds || tapIn_ > 0.f) return true;
  tapIn_ = kTapInterval;
  if (game->_keyCount > 0 && game->IsDealt()) {
    for (auto& cell : game->_boxCells)
      if (BoxCell* box = cell.Get(); box && box->GetGameObject().ActiveInHierarchy() && box->Tap()) {
        ++AutoplayStats::Get().BoxesOpened;
        return true;
      }
  }
  // A video that fails (closed early, no fill, still loading) is asked for again a few times, a
  // player's patience apart, then the bot closes the game.
  if (retries_ < kRetryAttempts && Shown(game->_retryKeyBtn)) {
    ++retries_;
    tapIn_ = kRetrySeconds;
    game->_retryKeyBtn->Click();
    return true;
  }
  if (Shown(game->CloseBtn)) {
    game->CloseBtn->Click();
    popupSeen_ = 0.f;
  }
  return true;
}

void SkinBot::InGame(float dt) {
  if (AnswerBoxGame(dt)) return;
  auto& stats = AutoplayStats::Get();
  const int32_t order = Service::Player().PlayerStageOrderId();
  // The first stage is the guided one: the bot follows it to its end before anything else.
  if (order < 2 || visited_ || stats.SkinVisitStageOrder >= order || clock_ < kVisitAfterSeconds ||
      !CanUnlock())
    return;
  auto* entry = World::Get().FindObjectOfType<SkinEntryButton>();
  if (!entry || !entry->IsShown()) return;
  if (!AutoplayBot::BetweenTrips()) return;
  // A stage ready to be left is left first: the session the skin screen comes back to starts over.
  auto* instance = InGameInstance::I();
  InGamePresenter* session = instance ? instance->InGamePresenter.Get() : nullptr;
  if (!session || !session->Model || session->Model->IsShowNextStageButtonProgress.Value()) return;
  visited_ = true;
  stats.SkinVisitStageOrder = order;
  ++stats.SkinScreenVisits;
  entry->Open();
}

void SkinBot::Skin(float) {
  auto* presenter = World::Get().FindObjectOfType<SkinPresenter>();
  SkinView* view = presenter ? presenter->_view.Get() : nullptr;
  if (!view || clock_ < kLookSeconds || tapIn_ > 0.f) return;
  tapIn_ = kTapInterval;
  auto& stats = AutoplayStats::Get();
  switch (step_++) {
    case 0:
      // The newest leader skin first, worn as it unlocks.
      if (Shown(view->UnlockSkinBtn) && view->UnlockSkinBtn->Click()) {
        ++stats.SkinsUnlocked;
        step_ = 2;
      }
      break;
    case 1:
      break;
    case 2:
      if (view->ShownTab() != SkinType::Item && !Service::Skin().GetGachaSkin(SkinType::Normal) &&
          Service::Skin().GetGachaSkin(SkinType::Item))
        view->_itemTabBtn->_btn->Click();
      break;
    case 3:
      if (Shown(view->UnlockItemBtn) && !Service::Skin().GetGachaSkin(SkinType::Normal) &&
          view->UnlockItemBtn->Click())
        ++stats.SkinsUnlocked;
      break;
    default:
      if (Shown(view->BackBtn)) view->BackBtn->Click();
      break;
  }
}

}  // namespace af
