/*
 * Pairs each of the tab's two cells with the trolley upgrade line it stands for.
 */
#include "progression/TrolleyTab.h"

#include "progression/UpgradeCell.h"

namespace af {

std::vector<BaseTab::CellLine> TrolleyTab::Cells() const {
  using Type = UpgradeLine::Type;
  return {{_speedUpgradeCell.Get(), UpgradeLine(Type::TrolleySpeed)},
          {_capacityUpgradeCell.Get(), UpgradeLine(Type::TrolleyCapacity)}};
}

}  // namespace af
