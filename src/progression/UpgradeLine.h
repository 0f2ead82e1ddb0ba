#pragma once
// One of the seven upgrade lines as the shop sees it: its level in the player service, the table
// whose row count is its maximum level, the coins of its next level, the title of its cell with the
// line's current value, and the purchase that raises it. Every answer is read afresh from the
// services, so a purchase or a reload shows at the next call.
#include <array>
#include <cstdint>
#include <string>

#include "base/GlobalAntEnum.h"

namespace af {

class PlayerService;

class UpgradeLine {
 public:
  using Type = GlobalAntEnum::UpgradeType;

  // The seven lines in the order of the popup's cells: Minions, Size, Muscle, Moving Speed, Capacity,
  // Trolley Speed, Trolley Capacity.
  static const std::array<Type, 7>& All();

  explicit UpgradeLine(Type type) : type_(type) {}
  Type LineType() const { return type_; }

  int32_t Level() const;
  // The number of rows of the line's table; 0 when the table is empty.
  int32_t MaxLevel() const;
  // The Coin of the row whose Id is the level + 1, or 0 when there is no such row.
  int32_t NextCost() const;
  bool IsMax() const { return Level() >= MaxLevel(); }
  // A next level exists and the coins owned reach its cost.
  bool CanAfford() const;
  // The cell's title, e.g. "Minions (Power 6)" or "Moving Speed (1.04)", with the current value.
  std::string Title() const;
  // Whether the line adds to the leader's crushing power (the three ant lines and the moving speed).
  bool AddsPower() const;
  bool IsTrolleyLine() const { return type_ == Type::TrolleySpeed || type_ == Type::TrolleyCapacity; }

  // Raises the level by one without paying (the rewarded-video purchase). False at the maximum level
  // or without a player service.
  bool Raise() const;
  // Pays NextCost and, only when the payment went through, raises the level by one. False (nothing
  // changed) at the maximum level, without the coins, or without a player service.
  bool Buy() const;

  // Numbers in the general format: at most 7 significant digits, no trailing zeros (1.5, 10).
  static std::string FormatValue(float value);

 private:
  Type type_;
};

}  // namespace af
