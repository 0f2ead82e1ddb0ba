#pragma once
// What the three tabs of the upgrade popup share: their cells, each paired with its upgrade line, the
// tab's badge (shown while one of its cells can be bought), the count of coin purchases made in the
// tab since the popup opened, and the two ways to buy a line's next level.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ReactiveProperty.h"
#include "platform/core/Ref.h"
#include "progression/UpgradeLine.h"

namespace af {

class Button;
class GameObject;
class Transform;
class UpgradeCell;
class UpgradePopup;

class BaseTab : public Component {
 public:
  struct CellLine {
    UpgradeCell* Cell;
    UpgradeLine Line;
  };

  bool _isInitCell = false;
  // Coin purchases in this tab since the popup was opened; a new one at every opening.
  std::unique_ptr<ReactiveProperty<int32_t>> UpgradeCount = std::make_unique<ReactiveProperty<int32_t>>(0);

  virtual void Init(UpgradePopup& popup);
  virtual void RefreshByPurchase();
  // Refreshes every cell from its line, then the badge.
  void Refresh();

  // The coin button of the line's cell: pays, and only when the payment went through raises the level,
  // reports it and publishes the purchase. False when nothing was bought.
  bool BuyWithCoins(UpgradeLine::Type type);
  // The video button: the level is raised only when the video reports success.
  void BuyWithVideo(UpgradeLine::Type type);

  virtual std::vector<CellLine> Cells() const = 0;
  virtual GameObject* Noti() const = 0;
  bool IsBadgeShown() const;

 protected:
  UpgradePopup* popup_ = nullptr;
};

}  // namespace af
