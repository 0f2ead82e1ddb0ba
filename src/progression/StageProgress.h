#pragma once
// The reward side of the stage progress bar: when the session reports a passed threshold it grants
// the slot's reward at once (stored before anything plays, so a reload during the popup loses
// nothing), then shows the unlock popup. It wraps the bar that draws the fill and the markers (the
// HUD's), forwarding every call to it, so either can exist without the other.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "data/records/StageRecords.h"
#include "ingame/session/InGameView.h"
#include "platform/core/Ref.h"
#include "progression/ProgressReward.h"

namespace af {

class InGameModel;
class InGamePresenter;
class UnlockProgressPopup;

class StageProgress : public InGameView::StageProgressPart {
 public:
  // `session` gives the model lazily: the scene is built before the session makes its model.
  StageProgress(std::unique_ptr<InGameView::StageProgressPart> bar, UnlockProgressPopup* popup,
                InGamePresenter* session = nullptr);

  void Init(const StageOrderEntity& order, int32_t maxCount, const InGameModel* model);
  void SetDefaultUI() override;
  void UpdateProgressBar(int32_t count) override;
  void ShowProgressReward(GlobalAntEnum::ClearType clearType) override;

  // The bar's fill for a count: clamped to [0, 1], and 0 for a stage without blocks.
  static float Fill(int32_t count, int32_t maxCount);
  float CurrentFill() const { return fill_; }
  // The rewards granted by this scene, in order.
  const std::vector<ProgressReward>& Granted() const { return granted_; }
  // The diamond multiplier popup (Part of the reward-item screens); when set and the A/B switch
  // "enable_diamond_reward_popup" is on, it gets the (already credited) base amount instead of the
  // unlock popup.
  std::function<void(int32_t count)> ShowMultiplyPopupHook;

 private:
  void EnsureInit();

  Ref<InGamePresenter> session_;
  bool initialised_ = false;
  std::unique_ptr<InGameView::StageProgressPart> bar_;
  Ref<UnlockProgressPopup> popup_;
  StageOrderEntity order_{};
  int32_t maxCount_ = 0;
  const InGameModel* model_ = nullptr;
  bool enableDiamondRewardPopup_ = false;
  float fill_ = 0.f;
  std::vector<ProgressReward> granted_;
};

}  // namespace af
