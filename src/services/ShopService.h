#pragma once
// Turns the player's seven upgrade levels into the numbers the simulation uses: the leader's speed,
// capacity and crushing power, the crowd's collider scale, body scale and animation speed, and the
// trolleys' speed and capacity. It keeps no state: every call reads the level and the table afresh,
// so a purchase takes effect at the next call.
#include <cstdint>
#include <functional>
#include <string_view>

namespace af {

class ZnDataManagerModel;
class PlayerService;

class ShopService {
 public:
  // Where the levels and the parameters come from, asked at every call. A missing player gives level
  // 0 with the shop tutorial not done; a missing parameter lookup gives 0 for every keyword.
  struct Links {
    std::function<PlayerService*()> Player;
    std::function<float(std::string_view key)> Param;
  };

  ShopService(ZnDataManagerModel& model, Links links);

  // The leader's move speed: "default_player_move_speed", times the player-speed row's Speed from
  // level 1 on.
  float GetNowSpeed() const;
  // The leader's stack capacity: the tutorial capacity until the shop tutorial is done, then the
  // default at level 0, then the capacity row's CapacityCount. Parameters are truncated toward zero.
  int32_t GetNowCapacity() const;
  float GetNowColliderScale() const;
  float GetNowAntScale() const;
  float GetNowAntAnimationSpeed() const;
  float GetNowPlayerUpgradeAntNumberPower() const;
  float GetNowPlayerUpgradeAntScalePower() const;
  float GetNowPlayerUpgradeAntAnimationPower() const;
  float GetNowPlayerUpgradePlayerSpeedPower() const;
  float GetNowPlayerUpgradeTrolleySpeed() const;
  // A whole number held as a float, as the trolleys and the upgrade popup take it.
  float GetNowPlayerUpgradeTrolleyCapacity() const;
  // The leader's crushing power: the power shares of the three ant lines and the player-speed line,
  // summed in that order. The InfinityPower reward item is the leader's business, not this one's.
  float GetNowPower() const;

 private:
  float Param(std::string_view key) const;
  PlayerService* Player() const;
  // The line's level, 0 without a player.
  int32_t Level(int32_t (PlayerService::*level)()) const;

  ZnDataManagerModel& model_;
  Links links_;
};

}  // namespace af
