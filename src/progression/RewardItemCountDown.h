#pragma once
// The column of four reward-item cells on the right edge of the screen, one for each reward kind.
// While items run, each running item's cell shows the time left on the countdown they all share;
// starting another item gives every running one the full time again, and at 0 every item ends
// together. A cell whose item the player keeps for good then offers a button to start it again
// with a rewarded video.
#include <array>
#include <cstdint>

#include "base/GlobalAntEnum.h"
#include "platform/core/Component.h"
#include "platform/core/Disposable.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Tween.h"
#include "platform/core/Types.h"

namespace af {

class Button;
class RectTransform;
class Text;
class Transform;

class RewardItemCountDownCell : public Component {
 public:
  // The anchored x of the time panel and of the video button, shown and hidden (from the right edge).
  static constexpr float kTimerShownX = -190.f;
  static constexpr float kTimerHiddenX = -50.f;
  static constexpr float kButtonShownX = -150.f;
  static constexpr float kButtonHiddenX = -50.f;
  static constexpr float kMoveTime = 0.25f;

  GlobalAntEnum::RewardType type = GlobalAntEnum::RewardType::InfinityPower;
  Ref<RectTransform> _countDownTimer;
  Ref<Text> _countDown;
  Ref<Button> _rewardBtn;
  int32_t _rewardItemDurationTime = 0;
  bool _isShowCountDown = false;

  // Binds the video button and follows the shared countdown; shows the video button of an item kept
  // for good.
  void Init();
  // Restarts the shared countdown at the full time and shows this cell's time (once shown it stays).
  Routine SetRewardAction();
  // The countdown reached 0: the item ends and the cell shows its video button if the item is kept.
  Routine FinishReward();
  Routine ShowRewardBtn();
  void OnClickReward();

  bool IsRewardButtonShown() const { return buttonShown_; }

 private:
  Tween Move(const Ref<RectTransform>& rect, float x, Tween& slot);
  Ref<RectTransform> ButtonRect() const;

  bool buttonShown_ = false;
  bool videoPending_ = false;
  Tween timerMove_;
  Tween buttonMove_;
};

class RewardItemCountDown : public Component {
 public:
  Ref<RewardItemCountDownCell> _powerRewardItemCountDownCell;
  Ref<RewardItemCountDownCell> _capacityRewardItemCountDownCell;
  Ref<RewardItemCountDownCell> _magnetRewardItemCountDownCell;
  Ref<RewardItemCountDownCell> _minionsRewardItemCountDownCell;

  // Builds the column under `parent` (the screen inside the safe area), below the reward exchange.
  static RewardItemCountDown* Build(Transform& parent);

  void Init();
  // Any item started: every running item's cell restarts the shared countdown and shows its time.
  void StartRewardItem(GlobalAntEnum::RewardType rewardType);

  RewardItemCountDownCell* Cell(GlobalAntEnum::RewardType rewardType) const;
};

}  // namespace af
