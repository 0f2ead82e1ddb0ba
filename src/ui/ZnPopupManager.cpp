#include "ui/ZnPopupManager.h"

#include <algorithm>
#include <string>

namespace af {

BasePopup* ZnPopupManager::CreatePopup(Popup type, bool wallet) {
  inputBlocked_ = true;
  if (wallet) walletShown_ = true;
  GameObject* obj = GameObject::Create(std::string("Popup.") + std::string(ToString(type)), &GetTransform());
  // Every template is a common popup until the dedicated templates (skins, settings) are built.
  auto* popup = obj->AddComponent<CommonPopup>();
  popup->type_ = type;
  IncreaseCount(popup);
  return popup;
}

void ZnPopupManager::IncreaseCount(BasePopup* popup) {
  if (std::find(open_.begin(), open_.end(), popup) == open_.end()) open_.push_back(popup);
  inputBlocked_ = true;
}

void ZnPopupManager::DecreaseCount(BasePopup* popup) {
  open_.erase(std::remove(open_.begin(), open_.end(), popup), open_.end());
  // The panel stays up while any popup is still open.
  if (open_.empty()) {
    inputBlocked_ = false;
    walletShown_ = false;
  }
}

std::vector<BasePopup*> ZnPopupManager::OpenPopups() const { return open_; }

BasePopup* ZnPopupManager::Top() const { return open_.empty() ? nullptr : open_.back(); }

}  // namespace af
