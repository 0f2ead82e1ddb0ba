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

  std::vector<CellLine> Cells() const override;
  GameObject* Noti() const override { return _workerNoti.Get(); }
};

}  // namespace af
