#pragma once
// The Player tab of the upgrade popup: the leader's moving speed and capacity.
#include "progression/BaseTab.h"

namespace af {

class PlayerTab : public BaseTab {
 public:
  Ref<UpgradeCell> _speedUpgradeCell;
  Ref<UpgradeCell> _capacityUpgradeCell;
  Ref<GameObject> _playerNoti;

  std::vector<CellLine> Cells() const override;
  GameObject* Noti() const override { return _playerNoti.Get(); }
};

}  // namespace af
