#include "ui/BasePopup.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/ZnPopupManager.h"

namespace af {

void BasePopup::Awake() {
  BaseAnimationPlayer::Awake();
  // Every control hides the popup unless the caller changes its action.
  auto hide = [this] { Hide(); };
  YesEvent.Replace(hide);
  NoEvent.Replace(hide);
  CloseEvent.Replace(hide);
  BgPanelEvent.Replace(hide);
}

void BasePopup::Start() {
  // The buttons act through the taps, so that each acts once; the subscriptions end with the popup.
  if (auto* b = _yesBtn.Get()) Disposables().Add(b->OnClick().Subscribe([this] { TapYes(); }));
  if (auto* b = _noBtn.Get()) Disposables().Add(b->OnClick().Subscribe([this] { TapNo(); }));
  if (auto* b = _closeBtn.Get()) Disposables().Add(b->OnClick().Subscribe([this] { TapClose(); }));
}

void BasePopup::Show(std::function<void()> showCB) {
  shown_ = true;
  StartRoutine(PlayRoutine(ShowStateName, std::move(showCB)));
}

void BasePopup::Hide(std::function<void()> hideCB) {
  // A second hide (the network-error popup is hidden by its button and by its manager) closes
  // nothing more: the popup goes once and lowers the count once.
  if (hiding_) return;
  hiding_ = true;
  StartRoutine(HideRoutine(std::move(hideCB)));
}

Routine BasePopup::HideRoutine(std::function<void()> hideCB) {
  co_await PlayRoutine(HideStateName, std::move(hideCB));
  _onHide.OnNext();
  World::Get().Destroy(&GetGameObject());
}

void BasePopup::Tap(bool& guard, const PopupEvent& ev) {
  if (guard || hiding_) return;
  guard = true;
  ev.Invoke();
  if (!hiding_) guard = false;
}

void BasePopup::OnDestroy() {
  if (auto* manager = ZnPopupManager::Instance()) manager->DecreaseCount();
  _onHide.OnCompleted();
}

void BasePopup::SetButtonVisible(const Ref<Button>& button, bool visible) {
  if (auto* b = button.Get()) b->GetGameObject().SetActive(visible);
}

void BasePopup::SetLabel(const Ref<Text>& label, const std::string& text) {
  if (auto* t = label.Get()) t->Value = text;
}

}  // namespace af
