#pragma once
// The shop of the game: a panel of the in-game screen with the Worker, Player and Trolley tabs in
// which the player buys the next level of the seven upgrade lines, with coins or a rewarded video.
// The session shows it when the leader walks into the upgrade area; its close button hides it, gives
// the leader back its control and turns the camera to the nest.
#include <array>
#include <functional>

#include "base/GlobalAntEnum.h"
#include "platform/core/Component.h"
#include "platform/core/Disposable.h"
#include "platform/core/Ref.h"
#include "platform/core/Tween.h"
#include "progression/ShopTabType.h"

namespace af {

class BaseTab;
class Button;
class Image;
class PlayerTab;
class RectTransform;
class Text;
class Transform;
class TrolleyTab;
class WorkerTab;

class UpgradePopup : public Component {
 public:
  static constexpr float kSlideTime = 0.25f;
  static constexpr float kHiddenY = -650.f;

  // Builds the popup's panel under a canvas: the window with its yellow header and title, the three
  // tab buttons, the three tabs with their seven cells, and the close button, every part wired. The
  // panel starts hidden below the screen (in UpgradePopupLayout.cpp).
  static UpgradePopup* Build(Transform& canvas);

  Ref<Text> _titleText;
  Ref<Button> _workerBtn;
  Ref<Button> _playerBtn;
  Ref<Button> _trolleyBtn;
  Ref<WorkerTab> _workerTab;
  Ref<PlayerTab> _playerTab;
  Ref<TrolleyTab> _trolleyTab;
  Ref<BaseTab> _currentTab;
  ShopTabType _currentTabType = ShopTabType::Worker;
  Ref<Button> _closeBtn;
  bool Rewarded = false;

  // Calls into parts other work builds; an empty hook does nothing. The camera hook defaults to the
  // leader's camera hook when left empty.
  std::function<void(GlobalAntEnum::CameraType)> ShowCameraHook;
  std::function<void()> SetFinishTutorialHook;
  std::function<void()> CheckUpgradeTutorialHook;

  // Shows the panel: slides it in and opens it (Init). A pending hide is cancelled first, so a quick
  // reopen is not hidden by the end of the earlier slide out. Nothing happens while it is open.
  void Show();
  // The close button's steps; nothing happens while it is closed.
  void Close();
  bool IsOpen() const { return isOpen_; }

  void Init();
  void SetRewardedFlag(bool active) { Rewarded = active; }
  void UpdateCurrentTab(ShopTabType tabType);
  BaseTab* Tab(ShopTabType type) const;

  // The steps every purchase shares, then the purchasing tab refreshes.
  void RefreshByPurchase(BaseTab& tab);
  // What only a rewarded purchase adds: the interstitial countdown delayed and the Rewarded flag.
  void AfterRewardedPurchase();

 private:
  void SlideTo(float y, bool hideAtEnd);

  bool handlersAttached_ = false;
  bool hasShownTab_ = false;
  bool isOpen_ = false;
  Tween slide_;
  std::array<Disposable, 3> countSubscriptions_;
};

}  // namespace af
