#pragma once
// Shows the one network-error popup ("Error" / "Network is unstable...").
#include <functional>

#include "base/ZnSingletonComponent.h"
#include "platform/core/Ref.h"
#include "ui/CommonPopup.h"

namespace af {

class ErrorPopupManager : public ZnSingletonComponent<ErrorPopupManager> {
 public:
  void ShowNetworkError(std::function<void()> onYes = nullptr);
  void HideNetworkError();
  CommonPopup* Current();

 private:
  Ref<CommonPopup> _popup;
};

}  // namespace af
