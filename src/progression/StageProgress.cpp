/*
 * Passes the progress bar's calls on to the wrapped bar and adds the rewards. The public calls
 * first run EnsureInit, which takes the stage order, block total and model from the session once
 * that model exists. ShowProgressReward grants a newly passed threshold, while SetDefaultUI only
 * restores what earlier ones unlocked.
 */
#include "progression/StageProgress.h"

#include <algorithm>

#include "base/Service.h"
#include "ingame/session/InGameModel.h"
#include "ingame/session/InGamePresenter.h"
#include "platform/core/MessageBroker.h"
#include "progression/UnlockProgressPopup.h"
#include "services/ABTestService.h"
#include "services/GlobalEventName.h"
#include "services/ParameterService.h"

namespace af {

StageProgress::StageProgress(std::unique_ptr<InGameView::StageProgressPart> bar, UnlockProgressPopup* popup,
                             InGamePresenter* session)
    : session_(session), bar_(std::move(bar)), popup_(popup) {}

// Tries again on each call until the session has a model. A direct call to Init also sets the
// flag, so its values are not replaced here.
void StageProgress::EnsureInit() {
  if (initialised_) return;
  InGamePresenter* s = session_.Get();
  if (!s || !s->Model) return;
  Init(s->Model->StageConfig.StageOrder(), s->Model->TotalBlockCount, s->Model.get());
}

void StageProgress::Init(const StageOrderEntity& order, int32_t maxCount, const InGameModel* model) {
  order_ = order;
  maxCount_ = maxCount;
  model_ = model;
  initialised_ = true;
  // Read once, so a change of the switch during the stage has no effect.
  enableDiamondRewardPopup_ = Service::ABTest().IsDuringABTest("enable_diamond_reward_popup");
}

// 30 of 120 blocks gives 0.25 and 130 of 120 gives 1. The early return avoids dividing by zero.
float StageProgress::Fill(int32_t count, int32_t maxCount) {
  if (maxCount <= 0) return 0.f;
  return std::clamp(static_cast<float>(count) / static_cast<float>(maxCount), 0.f, 1.f);
}

void StageProgress::UpdateProgressBar(int32_t count) {
  EnsureInit();
  fill_ = Fill(count, maxCount_);
  if (bar_) bar_->UpdateProgressBar(count);
}

void StageProgress::ShowProgressReward(GlobalAntEnum::ClearType clearType) {
  EnsureInit();
  if (bar_) bar_->ShowProgressReward(clearType);
  const auto reward = ProgressReward::Of(order_, clearType);
  if (!reward) return;
  // Granted now, not after the popup's wait: the coins are stored before anything can interrupt.
  const bool multiply =
      reward->RewardType == ProgressRewardType::Diamond && enableDiamondRewardPopup_ && ShowMultiplyPopupHook;
  // Grant gets the hook only when the multiplier popup takes over; the returned text is then not
  // displayed, as the unlock popup is skipped.
  const std::string text = reward->Grant(multiply ? ShowMultiplyPopupHook : nullptr);
  granted_.push_back(*reward);
  if (multiply) return;
  if (UnlockProgressPopup* popup = popup_.Get()) {
    const float wait = Param("show_unlock_progress_popup_wait_time");
    // The wait is cut to whole milliseconds, so 1.2345 seconds becomes 1.234, and a negative
    // setting becomes 0.
    popup->Play(reward->RewardType, text,
                std::max(0.f, static_cast<float>(static_cast<int>(wait * 1000.f)) / 1000.f));
  }
}

void StageProgress::SetDefaultUI() {
  EnsureInit();
  if (bar_) bar_->SetDefaultUI();
  if (!model_) return;
  // Thresholds already passed when the stage was entered: no popup and no coins or diamonds again,
  // but the next stage is unlocked again on the map of the rebuilt scene.
  const bool cleared[3] = {model_->IsClearProgress1.Value(), model_->IsClearProgress2.Value(),
                           model_->IsClearProgress3.Value()};
  const GlobalAntEnum::ClearType types[3] = {GlobalAntEnum::ClearType::Progress1,
                                             GlobalAntEnum::ClearType::Progress2,
                                             GlobalAntEnum::ClearType::Progress3};
  for (int i = 0; i < 3; ++i) {
    if (!cleared[i]) continue;
    const auto reward = ProgressReward::Of(order_, types[i]);
    // Coin and diamond slots are passed over because they were credited when the threshold was
    // first reached.
    if (reward && reward->RewardType == ProgressRewardType::Stage)
      MessageBroker::Default().Publish(GlobalEventName::UnLockStage);
  }
}

}  // namespace af
