#pragma once
// The session's HUD as the session sees it: what the presenter calls on the screen. The HUD itself
// (progress bar, capacity bar, texts, buttons, the reward-item and map panels) comes with its own
// issue; until then each call is a hook that does nothing, except the fade panel, which covers the
// screen before a stage change.
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "services/GlobalAntEnum.h"

namespace af {

class InGameModel;
class HitGimmick;
class GameObject;
class Image;

class InGameView : public Component {
 public:
  // The stage progress bar with its three reward stars.
  struct StageProgressPart {
    virtual ~StageProgressPart() = default;
    virtual void SetDefaultUI() {}
    virtual void UpdateProgressBar(int32_t count) { (void)count; }
    virtual void ShowProgressReward(GlobalAntEnum::ClearType clearType) { (void)clearType; }
  };
  // The bar of the leader's load.
  struct BlockCapacityPart {
    virtual ~BlockCapacityPart() = default;
    virtual void UpdateCapacityBar(int32_t count) { (void)count; }
    virtual void SetInfinityCapacityUI(bool active) { (void)active; }
  };
  // The countdown cells of the running reward items.
  struct RewardItemCountDownPart {
    virtual ~RewardItemCountDownPart() = default;
    virtual void StartRewardItem(GlobalAntEnum::RewardType type) { (void)type; }
  };
  // The map panel of the nest's map sign.
  struct MapPopupPart {
    virtual ~MapPopupPart() = default;
    virtual void UnlockNextStage() {}
  };

  virtual void Init(InGameModel& model);
  // Covers the screen over "fade_panel_time"; ends when it is covered.
  virtual Routine ShowFadePanel();
  virtual void ShowComboText() {}
  virtual void ShowFullText() {}
  virtual void ShowConfetti() {}
  virtual void ShowNextStageButton() {}
  virtual void EmphasizeNextStageButton() {}
  // The reward item the leader touched on the field (its RewardItem component's object).
  virtual void ShowRewardItemPopup(GameObject& item) { (void)item; }
  virtual void ShowGimmickHitUI(const HitGimmick& hit) { (void)hit; }
  virtual void HideGimmickHitUI(const HitGimmick& hit) { (void)hit; }
  virtual void ShowReviewPopup() {}

  std::unique_ptr<StageProgressPart> stageProgress = std::make_unique<StageProgressPart>();
  std::unique_ptr<BlockCapacityPart> blockCapacity = std::make_unique<BlockCapacityPart>();
  std::unique_ptr<RewardItemCountDownPart> rewardItemCountDown = std::make_unique<RewardItemCountDownPart>();
  std::unique_ptr<MapPopupPart> mapPopup = std::make_unique<MapPopupPart>();

  // The fade panel's alpha, 0 until a stage change starts.
  float FadeAlpha() const;

 private:
  Ref<Image> fade_;
};

}  // namespace af
