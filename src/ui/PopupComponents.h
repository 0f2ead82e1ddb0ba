#pragma once
// Prefab factories of the popup framework's components. Templates name their popup class and
// point its fields at children by path: {"type": "CommonPopup", "_title": "Window/Title",
// "_yesBtn": "Window/YesButton", ...}.
#include "platform/assets/ComponentRegistry.h"

namespace af {

class BasePopup;

// Reads the fields every popup has (_title, _description, _yesTxt, _noTxt, _yesBtn, _noBtn,
// _closeBtn) from `props`, resolving the paths once the instance is built.
void ReadBasePopupFields(BasePopup& popup, const PrefabProps& props, PrefabContext& ctx);

// CommonPopup, WalletPanel, KeyPanel and the overlays of the popup manager.
void RegisterPopupComponents();

}  // namespace af
