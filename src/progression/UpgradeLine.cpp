/*
 * Maps an upgrade type to its level counter, its data table and its title, with one switch per
 * question. The object holds nothing but the type, so levels and coins live in the player service
 * and prices in the tables. A purchase runs from Buy through NextCost and PayCoin to Raise, which
 * moves the level. A new type needs a case in each switch, a place in All and, if it adds power, a
 * mention in AddsPower.
 */
#include "progression/UpgradeLine.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "base/Globals.h"
#include "base/Service.h"
#include "data/ZnDataManagerModel.h"
#include "services/PlayerService.h"
#include "services/ShopService.h"

namespace af {

namespace {

// The row's Coin whose Id is `id`, or 0: the tables are looked up by id, not by position, so a table
// with a gap or an odd order still prices the right level.
template <class Row>
int32_t CoinOf(const std::vector<Row>& rows, int32_t id) {
  // The first match wins if an id occurs twice.
  for (const Row& row : rows)
    if (row.Id == id) return row.Coin;
  return 0;
}

std::string Format(std::string_view pattern, const std::string& value) {
  std::string out(pattern);
  // Replaces the first placeholder only, three characters long: "Capacity (+{0})" with "3" becomes
  // "Capacity (+3)". A pattern without one comes back unchanged.
  if (auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, value);
  return out;
}

}  // namespace

// The array is a function-local static, so callers may keep the reference.
const std::array<UpgradeLine::Type, 7>& UpgradeLine::All() {
  static const std::array<Type, 7> all{Type::AntNumber,      Type::AntScale,       Type::AntAnimation,
                                       Type::PlayerSpeed,    Type::PlayerCapacity, Type::TrolleySpeed,
                                       Type::TrolleyCapacity};
  return all;
}

int32_t UpgradeLine::Level() const {
  PlayerService& p = Service::Player();
  switch (type_) {
    case Type::AntNumber:
      return p.PlayerUpgradeAntNumberId();
    case Type::AntScale:
      return p.PlayerUpgradeAntScaleId();
    case Type::AntAnimation:
      return p.PlayerUpgradeAntAnimationId();
    case Type::PlayerSpeed:
      return p.PlayerUpgradePlayerSpeedId();
    case Type::PlayerCapacity:
      return p.PlayerUpgradePlayerCapacityId();
    case Type::TrolleySpeed:
      return p.PlayerUpgradeTrolleySpeedId();
    case Type::TrolleyCapacity:
      return p.PlayerUpgradeTrolleyCapacityId();
    default:
      // An unknown type has level 0 here and 0 in MaxLevel, so IsMax holds and neither Raise nor
      // Buy touches it.
      return 0;
  }
}

// The limit is a count of rows, while NextCost searches by Id. The two agree when a table's ids
// run from 1 to its row count: with three rows, levels 0 to 2 can still be raised and find their
// prices under ids 1 to 3.
int32_t UpgradeLine::MaxLevel() const {
  const auto& m = GD::M();
  switch (type_) {
    case Type::AntNumber:
      return static_cast<int32_t>(m.UpgradeAntNumberList.size());
    case Type::AntScale:
      return static_cast<int32_t>(m.UpgradeAntScaleList.size());
    case Type::AntAnimation:
      return static_cast<int32_t>(m.UpgradeAntAnimationList.size());
    case Type::PlayerSpeed:
      return static_cast<int32_t>(m.UpgradePlayerSpeedList.size());
    case Type::PlayerCapacity:
      return static_cast<int32_t>(m.UpgradePlayerCapacityList.size());
    case Type::TrolleySpeed:
      return static_cast<int32_t>(m.UpgradeTrolleySpeedList.size());
    case Type::TrolleyCapacity:
      return static_cast<int32_t>(m.UpgradeTrolleyCapacityList.size());
    default:
      return 0;
  }
}

int32_t UpgradeLine::NextCost() const {
  const auto& m = GD::M();
  // A level names the row already reached, so the price to pay stands in the row after it: at
  // level 2 the search is for Id 3.
  const int32_t next = Level() + 1;
  switch (type_) {
    case Type::AntNumber:
      return CoinOf(m.UpgradeAntNumberList, next);
    case Type::AntScale:
      return CoinOf(m.UpgradeAntScaleList, next);
    case Type::AntAnimation:
      return CoinOf(m.UpgradeAntAnimationList, next);
    case Type::PlayerSpeed:
      return CoinOf(m.UpgradePlayerSpeedList, next);
    case Type::PlayerCapacity:
      return CoinOf(m.UpgradePlayerCapacityList, next);
    case Type::TrolleySpeed:
      return CoinOf(m.UpgradeTrolleySpeedList, next);
    case Type::TrolleyCapacity:
      return CoinOf(m.UpgradeTrolleyCapacityList, next);
    default:
      return 0;
  }
}

bool UpgradeLine::CanAfford() const {
  // IsMax has to be asked as well, because past the last row NextCost is 0 and a balance of 0
  // would already pass the comparison.
  return !IsMax() && Service::Player().Coin() >= NextCost();
}

std::string UpgradeLine::Title() const {
  const ShopService& shop = Service::Shop();
  // Calls a getter through a member pointer and accepts only const getters that return float. The
  // player's capacity goes around both this and FormatValue, straight to std::to_string.
  auto value = [&shop](float (ShopService::*get)() const) { return (shop.*get)(); };
  switch (type_) {
    case Type::AntNumber:
      return Format("Minions (Power {0})",
                    FormatValue(value(&ShopService::GetNowPlayerUpgradeAntNumberPower)));
    case Type::AntScale:
      return Format("Size (Power {0})", FormatValue(value(&ShopService::GetNowPlayerUpgradeAntScalePower)));
    case Type::AntAnimation:
      return Format("Muscle (Power {0})",
                    FormatValue(value(&ShopService::GetNowPlayerUpgradeAntAnimationPower)));
    case Type::PlayerSpeed:
      return Format("Moving Speed ({0})", FormatValue(value(&ShopService::GetNowSpeed)));
    case Type::PlayerCapacity:
      return Format("Capacity ({0})", std::to_string(shop.GetNowCapacity()));
    case Type::TrolleySpeed:
      return Format("Speed (+{0})", FormatValue(value(&ShopService::GetNowPlayerUpgradeTrolleySpeed)));
    case Type::TrolleyCapacity:
      return Format("Capacity (+{0})", FormatValue(value(&ShopService::GetNowPlayerUpgradeTrolleyCapacity)));
    default:
      return "";
  }
}

bool UpgradeLine::AddsPower() const {
  return type_ == Type::AntNumber || type_ == Type::AntScale || type_ == Type::AntAnimation ||
         type_ == Type::PlayerSpeed;
}

bool UpgradeLine::Raise() const {
  // Checked here too, not only in Buy, because a rewarded video calls for a raise without a
  // payment and must not push the level past the table.
  if (IsMax()) return false;
  PlayerService& p = Service::Player();
  switch (type_) {
    case Type::AntNumber:
      p.AddPlayerUpgradeAntNumberId();
      break;
    case Type::AntScale:
      p.AddPlayerUpgradeAntScaleId();
      break;
    case Type::AntAnimation:
      p.AddPlayerUpgradeAntAnimationId();
      break;
    case Type::PlayerSpeed:
      p.AddPlayerUpgradePlayerSpeedId();
      break;
    case Type::PlayerCapacity:
      p.AddPlayerUpgradePlayerCapacityId();
      break;
    case Type::TrolleySpeed:
      p.AddPlayerUpgradeTrolleySpeedId();
      break;
    case Type::TrolleyCapacity:
      p.AddPlayerUpgradeTrolleyCapacityId();
      break;
    default:
      return false;
  }
  return true;
}

// The maximum is checked before paying, since NextCost is 0 there and says nothing about a real
// price. The action object needs its name: a temporary would end at its own semicolon, while this
// local lives until Raise has returned, so payment and level both fall inside it.
bool UpgradeLine::Buy() const {
  if (IsMax()) return false;
  PlayerService& p = Service::Player();
  // The payment and the level are one commit: a process that dies in between keeps neither.
  auto purchase = p.BeginAction();
  // The payment comes first: a refused payment (too few coins, a broken price) must leave the level
  // where it was, which raising first and paying after would not.
  if (!p.PayCoin(NextCost())) return false;
  return Raise();
}

std::string UpgradeLine::FormatValue(float value) {
  // Infinity and NaN would print as words in a title, so they are shown as 0.
  if (!std::isfinite(value)) return "0";
  char buf[32];
  // Seven digits hide the float's rounding error: 1.04f is really about 1.03999996 and prints as
  // 1.04. From ten million up the format turns to an exponent, so 12345678 prints as 1.234568e+07.
  // Either form fits the 32 characters easily.
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
  return buf;
}

}  // namespace af
