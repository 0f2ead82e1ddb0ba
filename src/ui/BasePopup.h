#pragma once
// Base of every template popup: up to three buttons (yes, no, close) that each act once, their
// replaceable actions, and the animated show and hide. Each popup is a fresh object made by the
// popup manager from its template; hiding destroys it.
#include <functional>
#include <string>

#include "base/SharedEnums.h"
#include "platform/core/Ref.h"
#include "platform/core/Subject.h"
#include "ui/BaseAnimationPlayer.h"
#include "ui/PopupEvent.h"

namespace af {

class Button;
class Text;

class BasePopup : public BaseAnimationPlayer {
 public:
  PopupEvent YesEvent, NoEvent, CloseEvent, BgPanelEvent;
  std::string ShowStateName = "Show";
  std::string HideStateName = "Hide";

  // Set by the template (prefab references) or by code that builds a popup.
  Ref<Text> _title, _description, _yesTxt, _noTxt;
  Ref<Button> _yesBtn, _noBtn, _closeBtn;

  Popup Type() const { return type_; }
  bool IsShown() const { return shown_; }
  bool IsHiding() const { return hiding_; }
  // One notification when the popup has finished closing, just before it is destroyed.
  Subject<Unit>& OnHide() { return _onHide; }

  virtual void Init() {}
  void Show(std::function<void()> showCB = nullptr);
  void Hide(std::function<void()> hideCB = nullptr);

  // A tap on a control (the buttons' clicks come here). Each control acts once; when its action
  // left the popup open (a replaced handler that does not hide), the control is armed again so the
  // player can tap it once more.
  void TapYes() { Tap(isOk_, YesEvent); }
  void TapNo() { Tap(isNo_, NoEvent); }
  void TapClose() { Tap(isClose_, CloseEvent); }

 protected:
  friend class ZnPopupManager;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  virtual Routine HideRoutine(std::function<void()> hideCB);
  // Shows or hides a button's object (absent buttons are skipped).
  static void SetButtonVisible(const Ref<Button>& button, bool visible);
  static void SetLabel(const Ref<Text>& label, const std::string& text);

 private:
  void Tap(bool& guard, const PopupEvent& ev);
  Popup type_ = Popup::Common;
  bool withWallet_ = false;  // created with the wallet above it
  bool shown_ = false;
  bool hiding_ = false;
  bool isOk_ = false, isNo_ = false, isClose_ = false;
  Subject<Unit> _onHide;
};

}  // namespace af
