#pragma once
// Which HUD panel or camera a trigger-area report leads to: the one table the view acts on, kept as
// data so that every row can be checked on its own. Areas without a row lead nowhere.
#include <string_view>

#include "base/GlobalAntEnum.h"

namespace af {

struct GimmickRoute {
  enum class Action {
    None,
    ShowUpgradePopup,
    ShowMapPopup,
    HideMapPopup,
    ShowNestCamera,
    ShowPlayerCamera,
    ShowLockedPopup,
    HideLockedPopup,
    HideRewardItemPopup,
    ShowTrolleyPopup,
    HideTrolleyPopup,
  };

  Action What = Action::None;
  // The locked popup's title and description (Shop and Factory only).
  std::string_view Title;
  std::string_view Desc;

  static GimmickRoute For(GlobalAntEnum::GimmickType gimmick, GlobalAntEnum::HitType hit);
};

}  // namespace af
