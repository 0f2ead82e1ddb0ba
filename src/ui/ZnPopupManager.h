#pragma once
// Makes popups from their templates, counts the open ones and keeps the input-block panel up
// while any popup is open.
#include <vector>

#include "boot/ZnSingletonComponent.h"
#include "platform/core/GameObject.h"
#include "ui/BasePopup.h"

namespace af {

class ZnPopupManager : public ZnSingletonComponent<ZnPopupManager> {
 public:
  // Makes a popup of the template `type`; returns null when the template has no popup of class T.
  template <class T = CommonPopup>
  T* Create(Popup type, bool wallet = false) {
    BasePopup* popup = CreatePopup(type, wallet);
    T* typed = dynamic_cast<T*>(popup);
    if (popup && !typed) World::Get().Destroy(&popup->GetGameObject());
    return typed;
  }

  int Count() const { return static_cast<int>(open_.size()); }
  bool IsInputBlocked() const { return inputBlocked_; }
  bool IsWalletShown() const { return walletShown_; }
  // The open popups, oldest first.
  std::vector<BasePopup*> OpenPopups() const;
  BasePopup* Top() const;

  void IncreaseCount(BasePopup* popup);
  void DecreaseCount(BasePopup* popup);

 private:
  BasePopup* CreatePopup(Popup type, bool wallet);
  std::vector<BasePopup*> open_;
  bool inputBlocked_ = false;
  bool walletShown_ = false;
};

}  // namespace af
