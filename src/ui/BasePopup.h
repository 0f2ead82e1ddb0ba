#pragma once
// Base of every popup: its controls' actions, the guard that lets each control act once, and the
// hide step that removes the popup. Each popup is a fresh object made by the popup manager.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "services/SharedEnums.h"
#include "ui/PopupEvent.h"

namespace af {

class BasePopup : public Component {
 public:
  PopupEvent YesEvent, NoEvent, CloseEvent, BgPanelEvent;

  Popup Type() const { return type_; }
  bool IsShown() const { return shown_; }
  bool IsHiding() const { return hiding_; }

  virtual void Init() {}
  void Show(std::function<void()> showCB = nullptr);
  void Hide(std::function<void()> hideCB = nullptr);

  // A tap on a control. Each control acts once; when its action left the popup open (a replaced
  // handler that does not hide), the control is armed again so the player can tap it once more.
  void TapYes() { Tap(isOk_, YesEvent); }
  void TapNo() { Tap(isNo_, NoEvent); }
  void TapClose() { Tap(isClose_, CloseEvent); }

 protected:
  friend class ZnPopupManager;
  void Awake() override;
  void OnDestroy() override;

 private:
  void Tap(bool& guard, const PopupEvent& ev);
  Popup type_ = Popup::Common;
  bool shown_ = false;
  bool hiding_ = false;
  bool isOk_ = false, isNo_ = false, isClose_ = false;
};

// The template popup with a title, a body and up to two captions.
class CommonPopup : public BasePopup {
 public:
  std::string Title, Desc, YesCaption, NoCaption;
  bool YesVisible = false, NoVisible = false, CloseVisible = true;

  using BasePopup::Init;
  void Init(std::string title, std::string desc) {
    Init();
    Title = std::move(title);
    Desc = std::move(desc);
  }
  void Init(std::string title, std::string desc, std::string yes) {
    Init(std::move(title), std::move(desc));
    YesCaption = std::move(yes);
    YesVisible = true;
  }
  void Init(std::string title, std::string desc, std::string yes, std::string no) {
    Init(std::move(title), std::move(desc), std::move(yes));
    NoCaption = std::move(no);
    NoVisible = true;
    CloseVisible = false;
  }
  void HideCloseBtn() { CloseVisible = false; }
};

}  // namespace af
