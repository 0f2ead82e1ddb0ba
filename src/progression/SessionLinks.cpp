/*
 * Looks up parts of the running session through InGameInstance and passes on a few requests to it,
 * to the popup layer and to the ad service. Nothing is cached: each call walks the chain again and
 * checks its links, so the answers follow the session that exists at that moment.
 */
#include "progression/SessionLinks.h"

#include <memory>

#include "base/Service.h"
#include "ingame/character/CharacterModel.h"
#include "ingame/character/CharacterPresenter.h"
#include "ingame/session/InGameModel.h"
#include "ingame/session/InGamePresenter.h"
#include "ingame/shared/InGameInstance.h"
#include "ui/ZnPopupManager.h"

namespace af::session_links {

InGamePresenter* Presenter() {
  InGameInstance* instance = InGameInstance::I();
  return instance ? instance->InGamePresenter.Get() : nullptr;
}

InGameModel* Model() {
  InGamePresenter* presenter = Presenter();
  return presenter ? presenter->Model.get() : nullptr;
}

CharacterModel* Leader() {
  InGameInstance* instance = InGameInstance::I();
  CharacterPresenter* leader = instance ? instance->PlayerPresenter.Get() : nullptr;
  return leader ? leader->Model.get() : nullptr;
}

int32_t StageOrderId() {
  InGameInstance* instance = InGameInstance::I();
  if (!instance || !instance->StageOrder) return 0;
  const StageOrderEntity* order = instance->StageOrder();
  return order ? order->Id : 0;
}

// An extra of 0 skips the delay call altogether, so a delay set earlier is not overwritten with 0.
void RestartAdsTimer(float extraSeconds) {
  InGameInstance* instance = InGameInstance::I();
  if (!instance) return;
  if (instance->SetAdsTimer) instance->SetAdsTimer(0.f);
  if (extraSeconds != 0.f && instance->SetAdsTimerDelay) instance->SetAdsTimerDelay(extraSeconds);
}

void ShowWallet() {
  if (auto* popups = ZnPopupManager::Instance()) popups->ShowWallet();
}

// Both answers share one heap flag, which outlives this call. Whichever comes first sets it before
// running its callback, so a failure reported after a success is dropped.
void RequestRewardVideo(std::function<void()> onSuccess, std::function<void()> onFailed) {
  auto answered = std::make_shared<bool>(false);
  Service::Ad().ShowRewardVideoAd(
      [answered, onSuccess = std::move(onSuccess)] {
        if (*answered) return;
        *answered = true;
        if (onSuccess) onSuccess();
      },
      [answered, onFailed = std::move(onFailed)] {
        if (*answered) return;
        *answered = true;
        if (onFailed) onFailed();
      });
}

// Stopping sets the idle state before clearing the move flag. Allowing movement leaves the state
// as it is.
void SetLeaderMove(bool move) {
  CharacterModel* leader = Leader();
  if (!leader) return;
  if (!move) leader->SetCharacterState(GlobalAntEnum::CharacterStateType::Idle);
  leader->SetIsMove(move);
}

}  // namespace af::session_links
