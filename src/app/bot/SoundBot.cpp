/*
 * Each frame either works through an open sound popup or decides whether to open one. The visited
 * stage order is kept in AutoplayStats, which outlives the scene, so a rebuilt bot does not visit
 * the same order twice.
 */
#include "app/bot/SoundBot.h"

#include "app/bot/AutoplayBot.h"
#include "app/bot/AutoplayStats.h"
#include "base/Service.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "services/PlayerService.h"
#include "ui/SettingPanel.h"
#include "ui/SoundPopup.h"
#include "ui/ZnPopupManager.h"

namespace af {

namespace {

bool Flip(const Ref<Toggle>& toggle) {
  Toggle* t = toggle.Get();
  if (!t || !t->GetGameObject().ActiveInHierarchy() || !t->IsInteractableInHierarchy()) return false;
  t->SetIsOn(!t->IsOn());
  return true;
}

}  // namespace

void SoundBot::Update() {
  const float dt = Time::DeltaTime();
  clock_ += dt;
  tapIn_ -= dt;
  // An advert covers the screen: nothing can be pressed until it has gone.
  if (Service::Has(&ServiceSlots::Ad) && Service::Ad().IsFullScreenAdShowing()) return;
  // Whatever sound popup is up is answered, also one opened just before a stage change rebuilt the
  // scene (and this bot with it).
  if (auto* popup = World::Get().FindObjectOfType<SoundPopup>(); popup && !popup->IsHiding()) {
    // A popup not seen before restarts at step 0 and gets the longer look delay; with the old step
    // left in place, its switches could be skipped.
    if (popup != popup_.Get()) {
      popup_ = Ref<SoundPopup>(popup);
      step_ = 0;
      tapIn_ = kLookSeconds;
    }
    AnswerPopup(*popup);
    return;
  }
  auto& stats = AutoplayStats::Get();
  const int32_t order = Service::Player().PlayerStageOrderId();
  // With 3 as the last visited order, order 6 passes, 7 fails the remainder test, and 6 fails
  // again once it is recorded.
  if (order < kEveryStageOrders || order % kEveryStageOrders != 0 || stats.SoundVisitStageOrder >= order ||
      clock_ < kVisitAfterSeconds)
    return;
  auto* manager = ZnPopupManager::Instance();
  if (!manager || manager->PopupCount() > 0) return;
  if (!AutoplayBot::BetweenTrips()) return;
  auto* panel = World::Get().FindObjectOfType<SettingPanel>();
  Button* sound = panel ? panel->_soundBtn.Get() : nullptr;
  if (!sound || !sound->GetGameObject().ActiveInHierarchy() || !sound->IsInteractableInHierarchy()) return;
  // Recorded before the click, so a click that does not take is not repeated for this order.
  stats.SoundVisitStageOrder = order;
  if (sound->Click()) ++stats.SoundSettingsVisits;
}

void SoundBot::AnswerPopup(SoundPopup& popup) {
  if (tapIn_ > 0.f) return;
  tapIn_ = kTapInterval;
  auto& stats = AutoplayStats::Get();
  // The step advances even when a switch cannot be flipped, so a missing one delays the close by
  // one tap only; from step 2 on, each tap tries to close.
  switch (step_++) {
    case 0:
      if (Flip(popup._bgmToggle)) ++stats.SoundSwitchesFlipped;
      break;
    case 1:
      if (Flip(popup._seToggle)) ++stats.SoundSwitchesFlipped;
      break;
    default:
      popup.TapClose();
      break;
  }
}

}  // namespace af
