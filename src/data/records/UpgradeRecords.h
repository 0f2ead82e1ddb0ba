/*
 * Eight master tables follow one pattern: a macro list names the columns, is expanded into the
 * members and again into the field table, and is then undefined. Deriving from ZnEntityMaster
 * rather than the player base makes the registry list them as master tables, and they are not
 * among the two version master types, so they belong to the game master. The formation table is
 * the odd one out: it has no price and refers to an ant-number level instead.
 */
#pragma once
// The upgrade tables, one row per level with Coin (the level's price) right after Id, and the formation
// slots of the ant crowd per ant-number level.
#include <cstdint>
#include <string_view>

#include "data/records/FieldTable.h"
#include "data/records/ZnEntityMaster.h"

namespace af {

// The only upgrade level here with a collider scale. Its Id is what UpgradeAntNumberId in
// AntFormationEntity refers to, so renumbering these rows would detach their formation slots.
struct UpgradeAntNumberEntity : ZnEntityMaster {
#define AF_UPGRADE_ANT_NUMBER_ENTITY_FIELDS(F) \
  F(int32_t, Id, "id")                         \
  F(int32_t, Coin, "coin")                     \
  F(float, ColliderScale, "collider_scale")    \
  F(float, Power, "power")
  AF_RECORD_FIELDS(AF_UPGRADE_ANT_NUMBER_ENTITY_FIELDS)

  static constexpr std::string_view TableName = "upgrade_ant_number";
  AF_RECORD_FIELD_TABLE(UpgradeAntNumberEntity, AF_UPGRADE_ANT_NUMBER_ENTITY_FIELDS)
#undef AF_UPGRADE_ANT_NUMBER_ENTITY_FIELDS
};

// One slot of the crowd's formation for an ant-number level.
struct AntFormationEntity : ZnEntityMaster {
// Id numbers the slot, not the level: the slots for level 3 are the rows whose UpgradeAntNumberId
// is 3, whatever their own Id. Several rows can therefore share one level.
#define AF_ANT_FORMATION_ENTITY_FIELDS(F)                 \
  F(int32_t, Id, "id")                                    \
  F(int32_t, UpgradeAntNumberId, "upgrade_ant_number_id") \
  F(float, Radius, "radius")                              \
  F(float, Angle, "angle")
  AF_RECORD_FIELDS(AF_ANT_FORMATION_ENTITY_FIELDS)

  static constexpr std::string_view TableName = "ant_formation";
  AF_RECORD_FIELD_TABLE(AntFormationEntity, AF_ANT_FORMATION_ENTITY_FIELDS)
#undef AF_ANT_FORMATION_ENTITY_FIELDS
};

// Laid out like the ant animation level below, except that the third column is scale instead of
// speed.
struct UpgradeAntScaleEntity : ZnEntityMaster {
#define AF_UPGRADE_ANT_SCALE_ENTITY_FIELDS(F) \
  F(int32_t, Id, "id")                        \
  F(int32_t, Coin, "coin")                    \
  F(float, Scale, "scale")                    \
  F(float, Power, "power")
  AF_RECORD_FIELDS(AF_UPGRADE_ANT_SCALE_ENTITY_FIELDS)

  static constexpr std::string_view TableName = "upgrade_ant_scale";
  AF_RECORD_FIELD_TABLE(UpgradeAntScaleEntity, AF_UPGRADE_ANT_SCALE_ENTITY_FIELDS)
#undef AF_UPGRADE_ANT_SCALE_ENTITY_FIELDS
};

struct UpgradeAntAnimationEntity : ZnEntityMaster {
#define AF_UPGRADE_ANT_ANIMATION_ENTITY_FIELDS(F) \
  F(int32_t, Id, "id")                            \
  F(int32_t, Coin, "coin")                        \
  F(float, Speed, "speed")                        \
  F(float, Power, "power")
  AF_RECORD_FIELDS(AF_UPGRADE_ANT_ANIMATION_ENTITY_FIELDS)

  static constexpr std::string_view TableName = "upgrade_ant_animation";
  AF_RECORD_FIELD_TABLE(UpgradeAntAnimationEntity, AF_UPGRADE_ANT_ANIMATION_ENTITY_FIELDS)
#undef AF_UPGRADE_ANT_ANIMATION_ENTITY_FIELDS
};

// Column for column the same as UpgradeAntAnimationEntity, so only the struct type and TableName
// tell the two apart. A copied block that kept the old TableName would fail the registry's
// uniqueness check at compile time.
struct UpgradePlayerSpeedEntity : ZnEntityMaster {
#define AF_UPGRADE_PLAYER_SPEED_ENTITY_FIELDS(F) \
  F(int32_t, Id, "id")                           \
  F(int32_t, Coin, "coin")                       \
  F(float, Speed, "speed")                       \
  F(float, Power, "power")
  AF_RECORD_FIELDS(AF_UPGRADE_PLAYER_SPEED_ENTITY_FIELDS)

  static constexpr std::string_view TableName = "upgrade_player_speed";
  AF_RECORD_FIELD_TABLE(UpgradePlayerSpeedEntity, AF_UPGRADE_PLAYER_SPEED_ENTITY_FIELDS)
#undef AF_UPGRADE_PLAYER_SPEED_ENTITY_FIELDS
};

// CapacityCount is an integer, so a level holds whole units only, and there is no Power column as
// in the speed levels of the player.
struct UpgradePlayerCapacityEntity : ZnEntityMaster {
#define AF_UPGRADE_PLAYER_CAPACITY_ENTITY_FIELDS(F) \
  F(int32_t, Id, "id")                              \
  F(int32_t, Coin, "coin")                          \
  F(int32_t, CapacityCount, "capacity_count")
  AF_RECORD_FIELDS(AF_UPGRADE_PLAYER_CAPACITY_ENTITY_FIELDS)

  static constexpr std::string_view TableName = "upgrade_player_capacity";
  AF_RECORD_FIELD_TABLE(UpgradePlayerCapacityEntity, AF_UPGRADE_PLAYER_CAPACITY_ENTITY_FIELDS)
#undef AF_UPGRADE_PLAYER_CAPACITY_ENTITY_FIELDS
};

// Unlike the player's speed level, this one has no Power, so code written for both can share only
// Id, Coin and Speed.
struct UpgradeTrolleySpeedEntity : ZnEntityMaster {
#define AF_UPGRADE_TROLLEY_SPEED_ENTITY_FIELDS(F) \
  F(int32_t, Id, "id")                            \
  F(int32_t, Coin, "coin")                        \
  F(float, Speed, "speed")
  AF_RECORD_FIELDS(AF_UPGRADE_TROLLEY_SPEED_ENTITY_FIELDS)

  static constexpr std::string_view TableName = "upgrade_trolley_speed";
  AF_RECORD_FIELD_TABLE(UpgradeTrolleySpeedEntity, AF_UPGRADE_TROLLEY_SPEED_ENTITY_FIELDS)
#undef AF_UPGRADE_TROLLEY_SPEED_ENTITY_FIELDS
};

// Has the same three columns as UpgradePlayerCapacityEntity but remains a separate type, so each
// keeps its own registry entry.
struct UpgradeTrolleyCapacityEntity : ZnEntityMaster {
#define AF_UPGRADE_TROLLEY_CAPACITY_ENTITY_FIELDS(F) \
  F(int32_t, Id, "id")                               \
  F(int32_t, Coin, "coin")                           \
  F(int32_t, CapacityCount, "capacity_count")
  AF_RECORD_FIELDS(AF_UPGRADE_TROLLEY_CAPACITY_ENTITY_FIELDS)

  static constexpr std::string_view TableName = "upgrade_trolley_capacity";
  AF_RECORD_FIELD_TABLE(UpgradeTrolleyCapacityEntity, AF_UPGRADE_TROLLEY_CAPACITY_ENTITY_FIELDS)
#undef AF_UPGRADE_TROLLEY_CAPACITY_ENTITY_FIELDS
};

}  // namespace af
