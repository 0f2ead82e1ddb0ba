#pragma once
// The Player tab of the upgrade popup: the leader's moving speed and capacity.
#include "progression/BaseTab.h"

namespace af {

class PlayerTab : public BaseTab {
 public:
  Ref<UpgradeCell> _speedUpgradeCell;
  Ref<UpgradeCell> _capacityUpgradeCell;
  Ref<GameObject> _playerNoti;

  // Lays the tab out in the popup's window, its cells included, with its badge on `tabButton` (in
  // UpgradePopupLayout.cpp).
  static PlayerTab* Build(Transform& window, Button& tabButton);

  std::vector<CellLine> Cells() const override;
  GameObject* Noti() const override { return _playerNoti.Get(); }
};

}  // namespace af
