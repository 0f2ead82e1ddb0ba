/*
 * Pairs the Worker tab's three cells with their upgrade lines, from top to bottom; an unset cell
 * gives a null pointer.
 */
#include "progression/WorkerTab.h"

#include "progression/UpgradeCell.h"

namespace af {

std::vector<BaseTab::CellLine> WorkerTab::Cells() const {
  using Type = UpgradeLine::Type;
  return {{_numberUpgradeCell.Get(), UpgradeLine(Type::AntNumber)},
          {_scaleUpgradeCell.Get(), UpgradeLine(Type::AntScale)},
          {_animationUpgradeCell.Get(), UpgradeLine(Type::AntAnimation)}};
}

}  // namespace af
