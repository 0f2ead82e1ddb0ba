#pragma once
// Records that make up a stage: the stage itself, its place in the stage sequence with the progress
// rewards, the field model, the foods placed in it and what they break into, the background and the
// trolleys.
#include <cstdint>
#include <string_view>

#include "base/SharedEnums.h"
#include "data/records/FieldTable.h"
#include "data/records/OptionalText.h"
#include "data/records/ZnEntityMaster.h"

namespace af {

struct StageEntity : ZnEntityMaster {
#define AF_STAGE_ENTITY_FIELDS(F) \
  F(int32_t, Id, "id")            \
  F(int32_t, FieldId, "field_id") \
  F(int32_t, BgId, "bg_id")       \
  F(OptionalText, TrolleyIds, "trolley_ids")
  AF_RECORD_FIELDS(AF_STAGE_ENTITY_FIELDS)

  static constexpr std::string_view TableName = "stage";
  AF_RECORD_FIELD_TABLE(StageEntity, AF_STAGE_ENTITY_FIELDS)
#undef AF_STAGE_ENTITY_FIELDS
};

// One position in the sequence of stages, with its three progress rewards and its advert settings.
struct StageOrderEntity : ZnEntityMaster {
#define AF_STAGE_ORDER_ENTITY_FIELDS(F)                     \
  F(int32_t, Id, "id")                                      \
  F(int32_t, StageId, "stage_id")                           \
  F(float, ProgressRate1, "progress_rate_1")                \
  F(::af::ProgressRewardType, RewardType1, "reward_type_1") \
  F(int32_t, Count1, "count_1")                             \
  F(float, ProgressRate2, "progress_rate_2")                \
  F(::af::ProgressRewardType, RewardType2, "reward_type_2") \
  F(int32_t, Count2, "count_2")                             \
  F(float, ProgressRate3, "progress_rate_3")                \
  F(::af::ProgressRewardType, RewardType3, "reward_type_3") \
  F(int32_t, Count3, "count_3")                             \
  F(float, InGameAdsInterval, "ingame_ads_interval")        \
  F(int32_t, AfterUpgradeAds, "after_upgrade_ads")          \
  F(int32_t, AfterExchangeAds, "after_exchange_ads")        \
  F(bool, IsShowAds, "is_show_ads")
  AF_RECORD_FIELDS(AF_STAGE_ORDER_ENTITY_FIELDS)

  static constexpr std::string_view TableName = "stage_order";
  AF_RECORD_FIELD_TABLE(StageOrderEntity, AF_STAGE_ORDER_ENTITY_FIELDS)
#undef AF_STAGE_ORDER_ENTITY_FIELDS
};

// The field model of a stage.
struct FieldEntity : ZnEntityMaster {
#define AF_FIELD_ENTITY_FIELDS(F) \
  F(int32_t, Id, "id")            \
  F(OptionalText, Name, "name")
  AF_RECORD_FIELDS(AF_FIELD_ENTITY_FIELDS)

  static constexpr std::string_view TableName = "field";
  AF_RECORD_FIELD_TABLE(FieldEntity, AF_FIELD_ENTITY_FIELDS)
#undef AF_FIELD_ENTITY_FIELDS
};

// One food placed in a stage: its three resistance steps, what it yields and where it stands.
struct StageContentEntity : ZnEntityMaster {
#define AF_STAGE_CONTENT_ENTITY_FIELDS(F)      \
  F(int32_t, Id, "id")                         \
  F(int32_t, StageId, "stage_id")              \
  F(int32_t, FoodId, "food_id")                \
  F(float, AntPower1, "ant_power1")            \
  F(float, AntBreakSpeed1, "ant_break_speed1") \
  F(float, AntPower2, "ant_power2")            \
  F(float, AntBreakSpeed2, "ant_break_speed2") \
  F(float, AntPower3, "ant_power3")            \
  F(float, AntBreakSpeed3, "ant_break_speed3") \
  F(int32_t, BlockId, "block_id")              \
  F(int32_t, BlockCount, "block_count")        \
  F(float, EffectRate, "effect_rate")          \
  F(float, CoinRate, "coin_rate")              \
  F(float, PosX, "pos_x")                      \
  F(float, PosY, "pos_y")                      \
  F(float, PosZ, "pos_z")                      \
  F(float, ScaleX, "scale_x")                  \
  F(float, ScaleY, "scale_y")                  \
  F(float, ScaleZ, "scale_z")                  \
  F(float, RotateX, "rotate_x")                \
  F(float, RotateY, "rotate_y")                \
  F(float, RotateZ, "rotate_z")
  AF_RECORD_FIELDS(AF_STAGE_CONTENT_ENTITY_FIELDS)

  static constexpr std::string_view TableName = "stage_content";
  AF_RECORD_FIELD_TABLE(StageContentEntity, AF_STAGE_CONTENT_ENTITY_FIELDS)
#undef AF_STAGE_CONTENT_ENTITY_FIELDS
};

// A block kind; Color is its colour code.
struct BlockEntity : ZnEntityMaster {
#define AF_BLOCK_ENTITY_FIELDS(F) \
  F(int32_t, Id, "id")            \
  F(OptionalText, Color, "color")
  AF_RECORD_FIELDS(AF_BLOCK_ENTITY_FIELDS)

  static constexpr std::string_view TableName = "block";
  AF_RECORD_FIELD_TABLE(BlockEntity, AF_BLOCK_ENTITY_FIELDS)
#undef AF_BLOCK_ENTITY_FIELDS
};

// A food model, by name.
struct FoodEntity : ZnEntityMaster {
#define AF_FOOD_ENTITY_FIELDS(F) \
  F(int32_t, Id, "id")           \
  F(OptionalText, Name, "name")
  AF_RECORD_FIELDS(AF_FOOD_ENTITY_FIELDS)

  static constexpr std::string_view TableName = "food";
  AF_RECORD_FIELD_TABLE(FoodEntity, AF_FOOD_ENTITY_FIELDS)
#undef AF_FOOD_ENTITY_FIELDS
};

// The background of a stage.
struct BgEntity : ZnEntityMaster {
#define AF_BG_ENTITY_FIELDS(F)  \
  F(int32_t, Id, "id")          \
  F(OptionalText, Name, "name") \
  F(OptionalText, PlaneColor, "plane_color")
  AF_RECORD_FIELDS(AF_BG_ENTITY_FIELDS)

  static constexpr std::string_view TableName = "bg";
  AF_RECORD_FIELD_TABLE(BgEntity, AF_BG_ENTITY_FIELDS)
#undef AF_BG_ENTITY_FIELDS
};

// A trolley model, by name.
struct TrolleyEntity : ZnEntityMaster {
#define AF_TROLLEY_ENTITY_FIELDS(F) \
  F(int32_t, Id, "id")              \
  F(OptionalText, Name, "name")
  AF_RECORD_FIELDS(AF_TROLLEY_ENTITY_FIELDS)

  static constexpr std::string_view TableName = "trolley";
  AF_RECORD_FIELD_TABLE(TrolleyEntity, AF_TROLLEY_ENTITY_FIELDS)
#undef AF_TROLLEY_ENTITY_FIELDS
};

}  // namespace af
