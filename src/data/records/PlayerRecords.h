/*
 * Five player tables are declared as structs whose columns come from one macro list apiece. A list
 * is expanded twice, once for the members and once for the field table, so the two cannot drift
 * apart, and is then undefined. The registry reads TableName and Fields() without an instance, and
 * counts a table as player data because its struct derives from ZnPlayerEntityBase. A new struct
 * joins the registry only once it is named in AllRecordTypes. Whichever table a row belongs to,
 * Index() answers with its Id.
 */
#pragma once
// The player records: the single player row, the single analytics row, and the lists of owned skins,
// released actions and owned reward items. The field lists below are the stored column order: the player
// tables write a record by walking Fields() against their columns, so reordering a list breaks every
// saved game.
#include <cstdint>
#include <string_view>

#include "data/records/FieldTable.h"
#include "data/records/OptionalText.h"
#include "data/records/ZnPlayerEntityBase.h"

namespace af {

// The player's progress and settings; one row, id 1. Several fields are kept and stored without being
// read by the game; they must survive a write and a read like the rest. Times are game-clock seconds.
struct PlayerEntity : ZnPlayerEntityBase {
// An entry gives the type, the member name and the stored column name. The column name is a string
// of its own, not derived from the member: LastFullScreenAdWatchedAt is stored as
// last_fullscreen_ad_watched_at, so renaming a member must leave the string alone. Positions run
// from Id at 0 to IsTutorialTrolley at 46. An absent PlayerName must stay absent and not become an
// empty string. Each line but the last needs its trailing backslash, or the list ends early.
#define AF_PLAYER_ENTITY_FIELDS(F)                                                       \
  F(int32_t, Id, "id")                                                                   \
  F(OptionalText, AppVersion, "app_version")                                             \
  F(OptionalText, OldAppVersion, "old_app_version")                                      \
  F(int32_t, GameVersion, "game_version")                                                \
  F(OptionalText, CurrentResourceVersion, "current_resource_version")                    \
  F(float, SeVolume, "se_volume")                                                        \
  F(float, BgmVolume, "bgm_volume")                                                      \
  F(bool, EnableReview, "enable_review")                                                 \
  F(bool, EnableNoti, "enable_noti")                                                     \
  F(bool, EnableVibe, "enable_vibe")                                                     \
  F(int32_t, Key, "key")                                                                 \
  F(int32_t, Coin, "coin")                                                               \
  F(int32_t, Diamond, "diamond")                                                         \
  F(bool, EnableLightMode, "enable_light_mode")                                          \
  F(bool, EnableBgMovie, "enable_bg_movie")                                              \
  F(bool, IsFirstReview, "is_first_review")                                              \
  F(int32_t, ClearCountForReview, "clear_count_for_review")                              \
  F(bool, IsTutorial, "is_tutorial")                                                     \
  F(bool, IsPushOnAppealed, "is_push_on_appealed")                                       \
  F(int64_t, LastRankingLoadedAt, "last_ranking_loaded_at")                              \
  F(OptionalText, PlayerName, "player_name")                                             \
  F(bool, IsAgreeServiceTerms, "is_agree_service_terms")                                 \
  F(bool, IsRecivedCooperateAppInstallReward, "is_recived_cooperate_app_install_reward") \
  F(int64_t, LastMovieAdWatchedAt, "last_movie_ad_watched_at")                           \
  F(int64_t, LastFullScreenAdWatchedAt, "last_fullscreen_ad_watched_at")                 \
  F(OptionalText, MasterEnv, "master_env")                                               \
  F(int32_t, CurrentStageNum, "current_stage_num")                                       \
  F(int32_t, PlayerSkinId, "player_skin_id")                                             \
  F(int32_t, PlayerNormalSkinParamCount, "player_normal_skin_param_count")               \
  F(int32_t, PlayerItemId, "player_item_id")                                             \
  F(int32_t, PlayerItemParamCount, "player_item_param_count")                            \
  F(int64_t, GameStartedAt, "game_started_at")                                           \
  F(bool, IsShareMyData, "is_share_my_data")                                             \
  F(int32_t, PlayerStageOrderId, "player_stage_order_id")                                \
  F(int32_t, PlayerShopSpeedId, "player_shop_speed_id")                                  \
  F(int32_t, PlayerShopCapacityId, "player_shop_capacity_id")                            \
  F(int32_t, PlayerUpgradeAntNumberId, "player_upgrade_ant_number_id")                   \
  F(int32_t, PlayerUpgradeAntScaleId, "player_upgrade_ant_scale_id")                     \
  F(int32_t, PlayerUpgradeAntAnimationId, "player_upgrade_ant_animation_id")             \
  F(int32_t, PlayerUpgradePlayerSpeedId, "player_upgrade_player_speed_id")               \
  F(int32_t, PlayerUpgradePlayerCapacityId, "player_upgrade_player_capacity_id")         \
  F(int32_t, PlayerUpgradeTrolleySpeedId, "player_upgrade_trolley_speed_id")             \
  F(int32_t, PlayerUpgradeTrolleyCapacityId, "player_upgrade_trolley_capacity_id")       \
  F(bool, IsTutorialExchange, "is_tutorial_exchange")                                    \
  F(bool, IsTutorialShop, "is_tutorial_shop")                                            \
  F(int32_t, PlayerStageProgress, "player_stage_progress")                               \
  F(bool, IsTutorialTrolley, "is_tutorial_trolley")
  // The list macro is handed over by name, so it has to be defined above this line and stay
  // defined until the second expansion below.
  AF_RECORD_FIELDS(AF_PLAYER_ENTITY_FIELDS)

  static constexpr std::string_view TableName = "player_info";
  // Takes the struct's name besides the list and supplies the Fields() that the registry reads.
  // The #undef has to come after this line, since the list is expanded here again.
  AF_RECORD_FIELD_TABLE(PlayerEntity, AF_PLAYER_ENTITY_FIELDS)
#undef AF_PLAYER_ENTITY_FIELDS

  int32_t Index() const override {
    // The single player row has id 1, so this yields 1 for it.
    return Id;
  }
};

// Analytics counters; one row, id 1. The first three counters are kept and stored, not read.
struct PlayerAnalyticsEntity : ZnPlayerEntityBase {
// With Id at position 0, the three unread counters hold positions 1 to 3. Dropping them would move
// AppStartCount from position 4 to 1 and shift the two LastSend ids with it.
#define AF_PLAYER_ANALYTICS_ENTITY_FIELDS(F)                       \
  F(int32_t, Id, "id")                                             \
  F(int32_t, InGamePlayCount, "in_game_play_count")                \
  F(int32_t, OutGameStartUpCount, "out_game_start_up_count")       \
  F(int32_t, OutGameSkinUnlockCount, "out_game_skin_unlock_count") \
  F(int32_t, AppStartCount, "app_start_count")                     \
  F(int32_t, LastSendStartOrderId, "last_send_start_order_id")     \
  F(int32_t, LastSendClearOrderId, "last_send_clear_order_id")
  AF_RECORD_FIELDS(AF_PLAYER_ANALYTICS_ENTITY_FIELDS)

  static constexpr std::string_view TableName = "player_analytics";
  AF_RECORD_FIELD_TABLE(PlayerAnalyticsEntity, AF_PLAYER_ANALYTICS_ENTITY_FIELDS)
#undef AF_PLAYER_ANALYTICS_ENTITY_FIELDS

  int32_t Index() const override {
    return Id;
  }
};

// One owned skin or item.
struct PlayerSkinEntity : ZnPlayerEntityBase {
// Id numbers the row and SkinId names what is owned, so the two need not be equal. The record
// itself does not keep two rows from holding the same SkinId.
#define AF_PLAYER_SKIN_ENTITY_FIELDS(F) \
  F(int32_t, Id, "id")                  \
  F(int32_t, SkinId, "skin_id")
  AF_RECORD_FIELDS(AF_PLAYER_SKIN_ENTITY_FIELDS)

  static constexpr std::string_view TableName = "player_skin";
  AF_RECORD_FIELD_TABLE(PlayerSkinEntity, AF_PLAYER_SKIN_ENTITY_FIELDS)
#undef AF_PLAYER_SKIN_ENTITY_FIELDS

  int32_t Index() const override {
    // The row's own number, not the skin's: a row with Id 3 and SkinId 12 answers 3, so this value
    // cannot be used to look up a skin.
    return Id;
  }
};

// A released action; the table is created, loaded and stored, but nothing adds rows to it yet.
struct PlayerReleaseActionEntity : ZnPlayerEntityBase {
// ReleasedGimmickType is a plain int32_t here, unlike the enumeration in SkinEntity, so the record
// puts no limit on the values it can hold.
#define AF_PLAYER_RELEASE_ACTION_ENTITY_FIELDS(F)          \
  F(int32_t, Id, "id")                                     \
  F(int32_t, NestId, "nest_id")                            \
  F(int32_t, ReleasedGimmickType, "released_gimmick_type") \
  F(int32_t, ReleasedGimmickLevel, "released_gimmick_level")
  AF_RECORD_FIELDS(AF_PLAYER_RELEASE_ACTION_ENTITY_FIELDS)

  static constexpr std::string_view TableName = "player_release_action";
  AF_RECORD_FIELD_TABLE(PlayerReleaseActionEntity, AF_PLAYER_RELEASE_ACTION_ENTITY_FIELDS)
#undef AF_PLAYER_RELEASE_ACTION_ENTITY_FIELDS

  int32_t Index() const override {
    return Id;
  }
};

// A reward item owned for good.
struct PlayerRewardItemEntity : ZnPlayerEntityBase {
// The two integer columns have the same shape as those of PlayerSkinEntity. The compiler accepts a
// skin id for RewardItemId, so the caller has to keep the two kinds of id apart.
#define AF_PLAYER_REWARD_ITEM_ENTITY_FIELDS(F) \
  F(int32_t, Id, "id")                         \
  F(int32_t, RewardItemId, "reward_item_id")
  AF_RECORD_FIELDS(AF_PLAYER_REWARD_ITEM_ENTITY_FIELDS)

  static constexpr std::string_view TableName = "player_reward_item";
  AF_RECORD_FIELD_TABLE(PlayerRewardItemEntity, AF_PLAYER_REWARD_ITEM_ENTITY_FIELDS)
#undef AF_PLAYER_REWARD_ITEM_ENTITY_FIELDS

  int32_t Index() const override {
    // A row with Id 2 that holds RewardItemId 5 answers 2.
    return Id;
  }
};

}  // namespace af
