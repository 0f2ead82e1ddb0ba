#pragma once
// The session's HUD: stage number, progress bar with its reward markers, the load's capacity bar,
// the "full" and "combo" texts, confetti, the next-stage button, the reward-exchange button, the
// fade panel and the panels that open when the leader walks into a trigger area. The session calls
// it; its widgets are built on the HUD canvas by the HUD's layout (HudLayout), and every call does
// nothing for a widget that is absent, so a view without a layout (tests) still runs.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/GlobalAntEnum.h"
#include "platform/core/Component.h"
#include "platform/core/Disposable.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Tween.h"
#include "platform/core/Types.h"

namespace af {

class BlockCapacity;
class Button;
class GameObject;
class HitGimmick;
class Image;
class InGameModel;
class RewardExchange;
class RewardItem;
class SlidePanel;
class StageProgressBar;
class Text;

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
    virtual void Init() {}
    virtual void StartRewardItem(GlobalAntEnum::RewardType type) { (void)type; }
  };
  // The panels the trigger areas open. The view slides a panel in (its Panel(), when it has one)
  // and then initialises it; each panel hides itself.
  struct RewardItemPopupPart {
    virtual ~RewardItemPopupPart() = default;
    virtual SlidePanel* Panel() { return nullptr; }
    virtual void Init(RewardItem& item) { (void)item; }
    virtual void Hide() {}
  };
  struct MapPopupPart {
    virtual ~MapPopupPart() = default;
    virtual void Init() {}
    virtual void Show() {}
    virtual void Hide() {}
    virtual void UnlockNextStage() {}
  };
  struct LockedPopupPart {
    virtual ~LockedPopupPart() = default;
    virtual SlidePanel* Panel() { return nullptr; }
    virtual void Init(const std::string& title, const std::string& desc) {
      (void)title;
      (void)desc;
    }
    virtual void Hide() {}
  };
  struct TrolleyPopupPart {
    virtual ~TrolleyPopupPart() = default;
    virtual SlidePanel* Panel() { return nullptr; }
    virtual void Init(const HitGimmick& hit) { (void)hit; }
    virtual void HideMove(const HitGimmick& hit) { (void)hit; }
  };

  // Where the panels stop when shown (anchored at the screen's bottom centre).
  static constexpr Vector2 kUpgradePopupPosition{0.f, 0.f};
  static constexpr Vector2 kLockedPopupPosition{0.f, -180.f};
  static constexpr Vector2 kTrolleyPopupPosition{0.f, -125.f};
  static constexpr Vector2 kMapPopupPosition{0.f, -125.f};
  static constexpr Vector2 kRewardItemPopupPosition{0.f, -125.f};
  static constexpr float kConfettiSeconds = 3.f;

  // The widgets the HUD's layout builds for the view.
  struct Widgets {
    Ref<Text> StageNum;
    Ref<StageProgressBar> StageProgress;
    Ref<::af::BlockCapacity> BlockCapacity;
    Ref<::af::RewardExchange> RewardExchange;
    Ref<GameObject> FullText;
    Ref<GameObject> ComboText;
    Ref<GameObject> StageCard;
    Ref<Button> NextStageButton;
    Ref<GameObject> Confetti;
  };

  // Takes the widgets the layout built; the layout then binds the parts to them.
  void SetWidgets(const Widgets& widgets);
  // Points the session's parts (stageProgress, blockCapacity) at the HUD's widgets; the layout calls
  // it once the widgets exist, before anything may wrap the parts.
  void BindHudParts();
  virtual void Init(InGameModel& model);
  // Covers the screen over "fade_panel_time"; ends when it is covered.
  virtual Routine ShowFadePanel();
  virtual void ShowComboText();
  // Pops the "STAGE N" card in the middle of the screen for a moment.
  void ShowStageCard(int32_t stageNum);
  virtual void ShowFullText();
  virtual void ShowConfetti();
  // Pops the button in; once shown it stays, and a second call changes nothing.
  virtual void ShowNextStageButton();
  virtual void EmphasizeNextStageButton();
  // The reward item the leader touched on the field.
  virtual void ShowRewardItemPopup(RewardItem& item);
  virtual void HideRewardItemPopup();
  // The routing of trigger areas to panels and cameras (GimmickRoute holds the table).
  virtual void ShowGimmickHitUI(const HitGimmick& hit);
  virtual void HideGimmickHitUI(const HitGimmick& hit);
  virtual void ShowReviewPopup();
  void ShowUpgradePopup();
  void ShowMapPopup();
  void HideMapPopup();
  void ShowLockedPopup(const std::string& title, const std::string& desc);
  void HideLockedPopup();
  void ShowTrolleyPopup(const HitGimmick& hit);
  void HideTrolleyPopup(const HitGimmick& hit);

  std::unique_ptr<StageProgressPart> stageProgress = std::make_unique<StageProgressPart>();
  std::unique_ptr<BlockCapacityPart> blockCapacity = std::make_unique<BlockCapacityPart>();
  std::unique_ptr<RewardItemCountDownPart> rewardItemCountDown = std::make_unique<RewardItemCountDownPart>();
  std::unique_ptr<MapPopupPart> mapPopup = std::make_unique<MapPopupPart>();
  std::unique_ptr<RewardItemPopupPart> rewardItemPopup = std::make_unique<RewardItemPopupPart>();
  std::unique_ptr<LockedPopupPart> lockedPopup = std::make_unique<LockedPopupPart>();
  std::unique_ptr<TrolleyPopupPart> trolleyPopup = std::make_unique<TrolleyPopupPart>();

  // The upgrade popup opens itself on the upgrade area's entry; this hook is for a scene that wants
  // to be told as well.
  std::function<void()> ShowUpgradePopupHook;

  // The widgets, set up by the HUD's layout.
  Ref<Image> _fadePanel;
  Ref<StageProgressBar> _stageProgress;
  Ref<BlockCapacity> _blockCapacity;
  Ref<GameObject> _fullText;
  Ref<GameObject> _comboText;
  Ref<GameObject> _stageCard;
  int _stageCardGeneration = 0;
  Ref<RewardExchange> _rewardExchange;
  Ref<Button> _nextStageButton;
  Vector3 _nextButtonOriginalScale{1.f};
  Ref<GameObject> _confetti;
  Ref<Text> _stageNum;

  // The fade panel's alpha, 0 until a stage change starts.
  float FadeAlpha() const;
  bool IsNextStageButtonShown() const { return _isNextStageButtonShown; }
  bool IsNextStageButtonEmphasized() const { return _isNextStageButtonEmphasized; }
  bool IsConfettiShown() const;
  int ConfettiCount() const { return _confettiCount; }

 private:
  Routine ShowPopText(Ref<GameObject> text, int* generation);
  void HideConfetti();
  void BuildFadePanel();

  Disposable _showConfettiTween;
  Tween _nextButtonTween;
  bool _isNextStageButtonShown = false;
  bool _isNextStageButtonEmphasized = false;
  int _confettiCount = 0;
  int _fullGeneration = 0;
  int _comboGeneration = 0;
};

}  // namespace af
