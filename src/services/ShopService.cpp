/*
 * Computes the current speed, capacity, scale and power values in one pattern: take an upgrade
 * level from the player, find that level's row in the master table, and fall back to a keyword
 * parameter when there is no row. The speeds of the leader and the trolleys multiply a base
 * parameter by the row's value, while the other rows replace the parameter. Either link may be
 * empty and the player may be null.
 */
#include "services/ShopService.h"

#include <utility>
#include <vector>

#include "data/ZnDataManagerModel.h"
#include "services/ParameterService.h"
#include "services/PlayerService.h"

namespace af {

namespace {

// The row of a level: the row whose Id is the level, else the nearest row below it, so a level past
// the end of the table (reachable through the debug menu's setters) keeps the last row's value. No
// row at all (level 0, or an empty table) means the line's default parameter applies.
template <class Row>
const Row* RowOf(const std::vector<Row>& table, int32_t level) {
  // Leaves before the search, so a row with Id 0 can't match level 0 and displace the default
  // parameter.
  if (level <= 0) return nullptr;
  const Row* below = nullptr;
  for (const Row& row : table) {
    if (row.Id == level) return &row;
    // Rows may come in any order. With Ids 4, 1 and 2 and level 3, row 4 is passed over, 1 is
    // kept, then 2 replaces it and is returned.
    if (row.Id < level && row.Id > 0 && (!below || row.Id > below->Id)) below = &row;
  }
  return below;
}

}  // namespace

ShopService::ShopService(ZnDataManagerModel& model, Links links) : model_(model), links_(std::move(links)) {}

float ShopService::Param(std::string_view key) const {
  // Calling an empty std::function throws, so the link is tested first.
  return links_.Param ? links_.Param(key) : 0.f;
}

PlayerService* ShopService::Player() const {
  return links_.Player ? links_.Player() : nullptr;
}

// Taking the getter as a member pointer keeps the null-player check in one place for the values
// that need only a level.
int32_t ShopService::Level(int32_t (PlayerService::*level)()) const {
  PlayerService* player = Player();
  return player ? (player->*level)() : 0;
}

float ShopService::GetNowSpeed() const {
  const float base = Param("default_player_move_speed");
  const auto* row = RowOf(model_.UpgradePlayerSpeedList, Level(&PlayerService::PlayerUpgradePlayerSpeedId));
  // A base of 4 and a row Speed of 1.5 give 6; a base of 0 gives 0 at every level.
  return row ? base * row->Speed : base;
}

int32_t ShopService::GetNowCapacity() const {
  PlayerService* player = Player();
  // Tested before the level, so capacity upgrades have no effect until the tutorial flag is set,
  // and a null player is never dereferenced.
  if (!player || !player->IsTutorialShop())
    return ParameterService::ToInt32(Param("tutorial_player_capacity_count"));
  const auto* row = RowOf(model_.UpgradePlayerCapacityList, player->PlayerUpgradePlayerCapacityId());
  return row ? row->CapacityCount : ParameterService::ToInt32(Param("default_player_capacity_count"));
}

float ShopService::GetNowColliderScale() const {
  const auto* row = RowOf(model_.UpgradeAntNumberList, Level(&PlayerService::PlayerUpgradeAntNumberId));
  return row ? row->ColliderScale : Param("default_player_upgrade_ant_number_collider_scale");
}

float ShopService::GetNowAntScale() const {
  const auto* row = RowOf(model_.UpgradeAntScaleList, Level(&PlayerService::PlayerUpgradeAntScaleId));
  return row ? row->Scale : Param("default_player_upgrade_ant_scale");
}

float ShopService::GetNowAntAnimationSpeed() const {
  const auto* row = RowOf(model_.UpgradeAntAnimationList, Level(&PlayerService::PlayerUpgradeAntAnimationId));
  return row ? row->Speed : Param("default_player_upgrade_ant_animation_speed");
}

float ShopService::GetNowPlayerUpgradeAntNumberPower() const {
  const auto* row = RowOf(model_.UpgradeAntNumberList, Level(&PlayerService::PlayerUpgradeAntNumberId));
  return row ? row->Power : Param("default_player_upgrade_ant_number_power");
}

float ShopService::GetNowPlayerUpgradeAntScalePower() const {
  const auto* row = RowOf(model_.UpgradeAntScaleList, Level(&PlayerService::PlayerUpgradeAntScaleId));
  return row ? row->Power : Param("default_player_upgrade_ant_scale_power");
}

float ShopService::GetNowPlayerUpgradeAntAnimationPower() const {
  const auto* row = RowOf(model_.UpgradeAntAnimationList, Level(&PlayerService::PlayerUpgradeAntAnimationId));
  return row ? row->Power : Param("default_player_upgrade_ant_animation_power");
}

float ShopService::GetNowPlayerUpgradePlayerSpeedPower() const {
  const auto* row = RowOf(model_.UpgradePlayerSpeedList, Level(&PlayerService::PlayerUpgradePlayerSpeedId));
  return row ? row->Power : Param("default_player_upgrade_player_speed_power");
}

float ShopService::GetNowPlayerUpgradeTrolleySpeed() const {
  const float base = Param("default_player_upgrade_trolley_speed");
  const auto* row = RowOf(model_.UpgradeTrolleySpeedList, Level(&PlayerService::PlayerUpgradeTrolleySpeedId));
  return row ? base * row->Speed : base;
}

float ShopService::GetNowPlayerUpgradeTrolleyCapacity() const {
  const auto* row =
      RowOf(model_.UpgradeTrolleyCapacityList, Level(&PlayerService::PlayerUpgradeTrolleyCapacityId));
  return row ? static_cast<float>(row->CapacityCount) : Param("default_player_upgrade_trolley_capacity");
}

float ShopService::GetNowPower() const {
  // Each share falls back by itself: a row Power of 3 for the ant number and defaults of 1 for the
  // other three add up to 6. Capacity and trolley levels add nothing.
  float power = GetNowPlayerUpgradeAntNumberPower();
  power += GetNowPlayerUpgradeAntScalePower();
  power += GetNowPlayerUpgradeAntAnimationPower();
  power += GetNowPlayerUpgradePlayerSpeedPower();
  return power;
}

}  // namespace af
