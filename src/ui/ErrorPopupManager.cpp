#include "ui/ErrorPopupManager.h"

#include "services/GlobalWord.h"
#include "ui/ZnPopupManager.h"

namespace af {

void ErrorPopupManager::ShowNetworkError(std::function<void()> onYes) {
  HideNetworkError();
  auto* manager = ZnPopupManager::Instance();
  if (!manager) return;
  auto* popup = manager->Create<CommonPopup>(Popup::Common, false);
  if (!popup) return;
  popup->Init(std::string(GlobalWord::FailDownloadMasterdataTitle),
              std::string(GlobalWord::FailDownloadMasterdataWord));
  popup->YesEvent.Append([this, onYes] {
    HideNetworkError();
    if (onYes) onYes();
  });
  _popup = Ref<CommonPopup>(popup);
  popup->Show();
}

void ErrorPopupManager::HideNetworkError() {
  if (auto* p = _popup.Get()) p->Hide();
  _popup = {};
}

CommonPopup* ErrorPopupManager::Current() {
  return _popup.Get();
}

}  // namespace af
