/*
 * Holds the column lists from which the player tables are declared, created and given their first
 * row. PlayerDAO looks a list up by table name and turns each entry into a declaration, then uses
 * the same order to pair columns with record fields when it writes. The lists are constant arrays
 * with static storage, so the spans handed out stay valid for the whole run.
 */
#include "data/player/PlayerTableSchema.h"

namespace af {
namespace {

using K = EAttributeType;

// Each default is pasted unchanged after " NOT NULL DEFAULT ", so 0.0.0 carries its own SQL
// quotes: bare, it is neither a number nor a word. The first row is inserted with only its id, so
// these defaults are a new player's starting state, for example coin 0 and player_stage_order_id
// 1.
constexpr PlayerColumn kPlayerInfo[] = {
    {"id", K::PrimaryKey, ""},
    {"app_version", K::Text, "'0.0.0'"},
    {"old_app_version", K::Text, "'0.0.0'"},
    {"game_version", K::Integer, "0"},
    {"current_resource_version", K::Text, "0"},
    {"se_volume", K::Real, "1"},
    {"bgm_volume", K::Real, "1"},
    {"enable_review", K::Integer, "0"},
    {"enable_noti", K::Integer, "0"},
    {"enable_vibe", K::Integer, "1"},
    {"key", K::Integer, "0"},
    {"coin", K::Integer, "0"},
    {"diamond", K::Integer, "0"},
    {"enable_light_mode", K::Integer, "0"},
    {"enable_bg_movie", K::Integer, "1"},
    {"is_first_review", K::Integer, "1"},
    {"clear_count_for_review", K::Integer, "0"},
    {"is_tutorial", K::Integer, "1"},
    {"is_push_on_appealed", K::Integer, "0"},
    {"last_ranking_loaded_at", K::Integer, "0"},
    {"player_name", K::Text, "Player"},
    {"is_agree_service_terms", K::Integer, "0"},
    {"is_recived_cooperate_app_install_reward", K::Integer, "0"},
    {"last_movie_ad_watched_at", K::Integer, "0"},
    {"last_fullscreen_ad_watched_at", K::Integer, "0"},
    {"master_env", K::Text, "prd"},
    {"current_stage_num", K::Integer, "1"},
    {"player_skin_id", K::Integer, "1"},
    {"player_normal_skin_param_count", K::Integer, "0"},
    {"player_item_id", K::Integer, "1"},
    {"player_item_param_count", K::Integer, "0"},
    {"game_started_at", K::Integer, "0"},
    {"is_share_my_data", K::Integer, "1"},
    {"player_stage_order_id", K::Integer, "1"},
    {"player_shop_speed_id", K::Integer, "0"},
    {"player_shop_capacity_id", K::Integer, "0"},
    {"player_upgrade_ant_number_id", K::Integer, "0"},
    {"player_upgrade_ant_scale_id", K::Integer, "0"},
    {"player_upgrade_ant_animation_id", K::Integer, "0"},
    {"player_upgrade_player_speed_id", K::Integer, "0"},
    {"player_upgrade_player_capacity_id", K::Integer, "0"},
    {"player_upgrade_trolley_speed_id", K::Integer, "0"},
    {"player_upgrade_trolley_capacity_id", K::Integer, "0"},
    {"is_tutorial_exchange", K::Integer, "0"},
    {"is_tutorial_shop", K::Integer, "0"},
    {"player_stage_progress", K::Integer, "0"},
    {"is_tutorial_trolley", K::Integer, "0"},
};

// Writes pair by index, not by name: app_start_count is entry 4 and takes Fields()[4]. Swapping
// two entries would pass the size check and store each value under the other's column.
constexpr PlayerColumn kPlayerAnalytics[] = {
    {"id", K::PrimaryKey, ""},
    {"in_game_play_count", K::Integer, "0"},
    {"out_game_start_up_count", K::Integer, "0"},
    {"out_game_skin_unlock_count", K::Integer, "0"},
    {"app_start_count", K::Integer, "0"},
    {"last_send_start_order_id", K::Integer, "0"},
    {"last_send_clear_order_id", K::Integer, "0"},
};

// An empty table gets a row at set-up here too, with id 1 and skin_id 0.
constexpr PlayerColumn kPlayerSkin[] = {
    {"id", K::PrimaryKey, ""},
    {"skin_id", K::Integer, "0"},
};

constexpr PlayerColumn kPlayerReleaseAction[] = {
    {"id", K::PrimaryKey, ""},
    {"nest_id", K::Integer, "0"},
    {"released_gimmick_type", K::Integer, "0"},
    {"released_gimmick_level", K::Integer, "0"},
};

// Set-up inserts no first row for this table, and a list write supplies both columns itself.
constexpr PlayerColumn kPlayerRewardItem[] = {
    {"id", K::PrimaryKey, ""},
    {"reward_item_id", K::Integer, "0"},
};

}  // namespace

// The span takes its length from the array, so an appended entry needs no count changed.
std::span<const PlayerColumn> PlayerInfoColumns() {
  return kPlayerInfo;
}
std::span<const PlayerColumn> PlayerAnalyticsColumns() {
  return kPlayerAnalytics;
}
std::span<const PlayerColumn> PlayerSkinColumns() {
  return kPlayerSkin;
}
std::span<const PlayerColumn> PlayerReleaseActionColumns() {
  return kPlayerReleaseAction;
}
std::span<const PlayerColumn> PlayerRewardItemColumns() {
  return kPlayerRewardItem;
}

// The match is exact and case-sensitive. A new player table needs a line here, or its set-up
// fails.
std::span<const PlayerColumn> PlayerTableColumns(std::string_view tableName) {
  if (tableName == "player_info") return PlayerInfoColumns();
  if (tableName == "player_analytics") return PlayerAnalyticsColumns();
  if (tableName == "player_skin") return PlayerSkinColumns();
  if (tableName == "player_release_action") return PlayerReleaseActionColumns();
  if (tableName == "player_reward_item") return PlayerRewardItemColumns();
  // PlayerDAO::SetUp takes the empty span as "not a player table": it logs an error and returns 1
  // before creating anything.
  return {};
}

}  // namespace af
