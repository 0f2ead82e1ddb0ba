/*
 * Pairs each of the tab's two cells with its upgrade line, speed first and then capacity.
 */
#include "progression/PlayerTab.h"

#include "progression/UpgradeCell.h"

namespace af {

std::vector<BaseTab::CellLine> PlayerTab::Cells() const {
  using Type = UpgradeLine::Type;
  return {{_speedUpgradeCell.Get(), UpgradeLine(Type::PlayerSpeed)},
          {_capacityUpgradeCell.Get(), UpgradeLine(Type::PlayerCapacity)}};
}

}  // namespace af
