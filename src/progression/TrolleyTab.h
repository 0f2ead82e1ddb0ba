#pragma once
// The Trolley tab of the upgrade popup: the trolleys' speed and capacity.
#include "progression/BaseTab.h"

namespace af {

class TrolleyTab : public BaseTab {
 public:
  Ref<UpgradeCell> _speedUpgradeCell;
  Ref<UpgradeCell> _capacityUpgradeCell;
  Ref<GameObject> _trolleyNoti;

  // Lays the tab out in the popup's window, its cells included, with its badge on `tabButton` (in
  // UpgradePopupLayout.cpp).
  static TrolleyTab* Build(Transform& window, Button& tabButton);

  std::vector<CellLine> Cells() const override;
  GameObject* Noti() const override { return _trolleyNoti.Get(); }
};

}  // namespace af
