#pragma once
// Records of the timed reward items: the items themselves and where they drop during a stage.
#include <cstdint>
#include <string_view>

#include "data/records/FieldTable.h"
#include "data/records/OptionalText.h"
#include "data/records/ZnEntityMaster.h"

namespace af {

// A drop that may appear once the current stage play has created `Block` blocks; among the drops that
// qualify, Weight is the weight of the random choice.
struct DropRewardItemEntity : ZnEntityMaster {
#define AF_DROP_REWARD_ITEM_ENTITY_FIELDS(F) \
  F(int32_t, Id, "id")                       \
  F(int32_t, StageOrder, "stage_order")      \
  F(int32_t, Block, "block")                 \
  F(int32_t, RewardItemId, "reward_item_id") \
  F(int32_t, Weight, "weight")               \
  F(bool, IsShowReward, "is_show_reward")
  AF_RECORD_FIELDS(AF_DROP_REWARD_ITEM_ENTITY_FIELDS)

  static constexpr std::string_view TableName = "drop_reward_item";
  AF_RECORD_FIELD_TABLE(DropRewardItemEntity, AF_DROP_REWARD_ITEM_ENTITY_FIELDS)
#undef AF_DROP_REWARD_ITEM_ENTITY_FIELDS
};

// A reward item with its diamond price.
struct RewardItemEntity : ZnEntityMaster {
#define AF_REWARD_ITEM_ENTITY_FIELDS(F) \
  F(int32_t, Id, "id")                  \
  F(OptionalText, Name, "name")         \
  F(int32_t, Diamond, "diamond")        \
  F(OptionalText, Desc, "desc")
  AF_RECORD_FIELDS(AF_REWARD_ITEM_ENTITY_FIELDS)

  static constexpr std::string_view TableName = "reward_item";
  AF_RECORD_FIELD_TABLE(RewardItemEntity, AF_REWARD_ITEM_ENTITY_FIELDS)
#undef AF_REWARD_ITEM_ENTITY_FIELDS
};

}  // namespace af
