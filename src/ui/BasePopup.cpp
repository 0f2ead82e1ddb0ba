#include "ui/BasePopup.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "ui/ZnPopupManager.h"

namespace af {

void BasePopup::Awake() {
  // Every control hides the popup unless the caller changes its action.
  auto hide = [this] { Hide(); };
  YesEvent.Replace(hide);
  NoEvent.Replace(hide);
  CloseEvent.Replace(hide);
  BgPanelEvent.Replace(hide);
}

void BasePopup::Show(std::function<void()> showCB) {
  shown_ = true;
  if (showCB) showCB();
}

void BasePopup::Hide(std::function<void()> hideCB) {
  if (hiding_) return;
  hiding_ = true;
  if (hideCB) hideCB();
  World::Get().Destroy(&GetGameObject());
}

void BasePopup::Tap(bool& guard, const PopupEvent& ev) {
  if (guard || hiding_) return;
  guard = true;
  ev.Invoke();
  if (!hiding_) guard = false;
}

void BasePopup::OnDestroy() {
  if (auto* manager = ZnPopupManager::Instance()) manager->DecreaseCount(this);
}

}  // namespace af
