#pragma once
// The Worker tab of the upgrade popup: the crowd's number, size and muscle.
#include "progression/BaseTab.h"

namespace af {

class WorkerTab : public BaseTab {
 public:
  Ref<UpgradeCell> _numberUpgradeCell;
  Ref<UpgradeCell> _scaleUpgradeCell;
  Ref<UpgradeCell> _animationUpgradeCell;
  Ref<GameObject> _workerNoti;

  // Lays the tab out in the popup's window, its cells included, with its badge on `tabButton` (in
  // UpgradePopupLayout.cpp).
  static WorkerTab* Build(Transform& window, Button& tabButton);

  std::vector<CellLine> Cells() const override;
  GameObject* Noti() const override { return _workerNoti.Get(); }
};

}  // namespace af
