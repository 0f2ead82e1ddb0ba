/*
 * Pins down the registry that describes each stored record: its table name, its family flags and
 * its fields with their column, name and kind. Some tests compare it with lists written out here,
 * which have to be edited together with a deliberate change of the stored format. Others walk all
 * entries and check rules that hold across tables, such as the leading id, the naming of columns
 * and unique table names. The tests only read the registry and share no state, so they can run in
 * any order.
 */
#include "data/records/RecordRegistry.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace af {
namespace {

// Keeps the field order, so comparing the result with a written list checks names, order and
// length at once.
std::vector<std::string> Columns(std::span<const FieldInfo> fields) {
  std::vector<std::string> out;
  for (const auto& f : fields) out.emplace_back(f.Column);
  return out;
}

// The player tables are written by walking a record's fields against these columns, so this list is the
// stored format of every saved game: a reordered, renamed or missing field corrupts the player's data.
TEST(RecordRegistry, PlayerTablesHaveTheStoredColumnsInOrder) {
  // Odd spellings such as is_recived_cooperate_app_install_reward are part of the stored format;
  // correcting one would name a different column.
  const std::vector<std::string> playerInfo = {"id",
                                               "app_version",
                                               "old_app_version",
                                               "game_version",
                                               "current_resource_version",
                                               "se_volume",
                                               "bgm_volume",
                                               "enable_review",
                                               "enable_noti",
                                               "enable_vibe",
                                               "key",
                                               "coin",
                                               "diamond",
                                               "enable_light_mode",
                                               "enable_bg_movie",
                                               "is_first_review",
                                               "clear_count_for_review",
                                               "is_tutorial",
                                               "is_push_on_appealed",
                                               "last_ranking_loaded_at",
                                               "player_name",
                                               "is_agree_service_terms",
                                               "is_recived_cooperate_app_install_reward",
                                               "last_movie_ad_watched_at",
                                               "last_fullscreen_ad_watched_at",
                                               "master_env",
                                               "current_stage_num",
                                               "player_skin_id",
                                               "player_normal_skin_param_count",
                                               "player_item_id",
                                               "player_item_param_count",
                                               "game_started_at",
                                               "is_share_my_data",
                                               "player_stage_order_id",
                                               "player_shop_speed_id",
                                               "player_shop_capacity_id",
                                               "player_upgrade_ant_number_id",
                                               "player_upgrade_ant_scale_id",
                                               "player_upgrade_ant_animation_id",
                                               "player_upgrade_player_speed_id",
                                               "player_upgrade_player_capacity_id",
                                               "player_upgrade_trolley_speed_id",
                                               "player_upgrade_trolley_capacity_id",
                                               "is_tutorial_exchange",
                                               "is_tutorial_shop",
                                               "player_stage_progress",
                                               "is_tutorial_trolley"};
  // Checks the written list itself, so a line lost while editing it shows up as a wrong count
  // before the registry is compared.
  ASSERT_EQ(playerInfo.size(), 47u);
  EXPECT_EQ(Columns(PlayerEntity::Fields()), playerInfo);

  EXPECT_EQ(Columns(PlayerAnalyticsEntity::Fields()),
            (std::vector<std::string>{"id", "in_game_play_count", "out_game_start_up_count",
                                      "out_game_skin_unlock_count", "app_start_count",
                                      "last_send_start_order_id", "last_send_clear_order_id"}));
  EXPECT_EQ(Columns(PlayerSkinEntity::Fields()), (std::vector<std::string>{"id", "skin_id"}));
  EXPECT_EQ(Columns(PlayerReleaseActionEntity::Fields()),
            (std::vector<std::string>{"id", "nest_id", "released_gimmick_type", "released_gimmick_level"}));
  EXPECT_EQ(Columns(PlayerRewardItemEntity::Fields()), (std::vector<std::string>{"id", "reward_item_id"}));
}

// The kinds decide how each column is bound and read; the 64-bit ones above all must not become Int32.
TEST(RecordRegistry, PlayerInfoKindsMatchTheStoredTypes) {
  std::string kinds;
  // The kind's numeric value picks the letter, so this relies on Int32, Int64, Float32, Bool and
  // Text being 0 to 4 in that order. Letters line up with the column list above: the first L, at
  // position 19 counted from zero, is last_ranking_loaded_at.
  for (const auto& f : PlayerEntity::Fields()) kinds += "iLfbt"[static_cast<int>(f.Kind)];
  // One letter per column: i int32, L int64, f float32, b bool, t text.
  EXPECT_EQ(kinds, "ittitffbbbiiibbbibbLtbbLLtiiiiiLbiiiiiiiiiibbib");
}

TEST(RecordRegistry, EveryTableStartsWithItsIntId) {
  for (const RecordInfo& info : AllRecordInfos()) {
    // Adds the table name to failures in this pass, since the expectations below do not print it.
    SCOPED_TRACE(info.TableName);
    // An empty field list ends the test here, before Fields[0] would read past its end.
    ASSERT_FALSE(info.Fields.empty());
    EXPECT_EQ(info.Fields[0].Column, "id");
    EXPECT_EQ(info.Fields[0].Name, "Id");
    EXPECT_EQ(info.Fields[0].Kind, FieldKind::Int32);
  }
}

// Puts an underscore before each capital except a leading one and lowers it: "SkinId" gives
// "skin_id". Capitals are split one by one, so "IOS" gives "i_o_s", and digits get no underscore,
// so "ProgressRate1" gives "progress_rate1".
std::string SnakeCase(std::string_view name) {
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    // The cast matters because isupper and tolower are undefined for negative values other than
    // EOF, which a plain char can hold.
    if (std::isupper(static_cast<unsigned char>(c))) {
      if (i > 0) out += '_';
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else {
      out += c;
    }
  }
  return out;
}

// Columns are the field names in lower case joined by underscores, apart from a few stored names that
// break the rule. A typo in one column string is easy to read past and silently empties that field on load.
TEST(RecordRegistry, ColumnsFollowTheFieldNamesExceptTheKnownStoredNames) {
  // Pairs of table and field name, so an exception in one table does not excuse the same field
  // name in another. For example, SnakeCase turns InGameAdsInterval into in_game_ads_interval,
  // while the stored column is ingame_ads_interval.
  const std::set<std::pair<std::string, std::string>> exceptions = {
      {"sdk_ids", "IOS"},
      {"stage_order", "ProgressRate1"},
      {"stage_order", "ProgressRate2"},
      {"stage_order", "ProgressRate3"},
      {"stage_order", "RewardType1"},
      {"stage_order", "RewardType2"},
      {"stage_order", "RewardType3"},
      {"stage_order", "Count1"},
      {"stage_order", "Count2"},
      {"stage_order", "Count3"},
      {"stage_order", "InGameAdsInterval"},
      {"player_info", "LastFullScreenAdWatchedAt"},
  };
  std::set<std::pair<std::string, std::string>> seen;
  for (const RecordInfo& info : AllRecordInfos()) {
    // Starts empty for each table, because different tables may share column names such as id.
    std::set<std::string_view> columns;
    for (const FieldInfo& f : info.Fields) {
      EXPECT_TRUE(columns.insert(f.Column).second) << info.TableName << " repeats column " << f.Column;
      const std::pair<std::string, std::string> key{std::string(info.TableName), std::string(f.Name)};
      if (exceptions.count(key)) {
        seen.insert(key);
        // A listed exception must really differ from the rule; once its column becomes regular,
        // the entry has to go.
        EXPECT_NE(f.Column, SnakeCase(f.Name)) << info.TableName << "." << f.Name;
      } else {
        EXPECT_EQ(f.Column, SnakeCase(f.Name)) << info.TableName << "." << f.Name;
      }
    }
  }
  // Catches entries that match no field any more, for instance after a field or table was renamed.
  EXPECT_EQ(seen, exceptions);
  // The irregular names themselves, as they are stored.
  EXPECT_EQ(FindRecordInfo("stage_order")->Fields[2].Column, "progress_rate_1");
  // The index fixes the position as well as the name, so a field inserted earlier in the record
  // fails here too.
  EXPECT_EQ(FindRecordInfo("stage_order")->Fields[11].Column, "ingame_ads_interval");
  EXPECT_EQ(RecordInfoOf<SdkIdsEntity>().Fields[2].Column, "ios");
  // Index 24 counts from zero and agrees with the player_info list in the first test.
  EXPECT_EQ(RecordInfoOf<PlayerEntity>().Fields[24].Column, "last_fullscreen_ad_watched_at");
}

TEST(RecordRegistry, TableNamesAreUniqueAndFindTheirRecord) {
  std::set<std::string_view> names;
  for (const RecordInfo& info : AllRecordInfos()) {
    EXPECT_TRUE(names.insert(info.TableName).second) << info.TableName;
    // Compares addresses: the lookup must return the registry's own entry, not an equal copy.
    EXPECT_EQ(FindRecordInfo(info.TableName), &info);
  }
  // Adding or removing a record type means changing this count.
  EXPECT_EQ(names.size(), 37u);
  // Lookup is exact, with no case folding or trimming, and a miss returns null, so callers need to
  // check before using the result.
  EXPECT_EQ(FindRecordInfo("Player_Info"), nullptr);
  EXPECT_EQ(FindRecordInfo("player_info "), nullptr);
  EXPECT_EQ(FindRecordInfo(""), nullptr);
}

TEST(RecordRegistry, RecordInfoOfIsTheEntryOfThatType) {
  EXPECT_EQ(&RecordInfoOf<PlayerEntity>(), FindRecordInfo("player_info"));
  EXPECT_EQ(&RecordInfoOf<StageContentEntity>(), FindRecordInfo("stage_content"));
  // Equal data pointers mean that the registry and the type's Fields() view the same array, so the
  // two cannot drift apart.
  EXPECT_EQ(RecordInfoOf<WordEntity>().Fields.data(), WordEntity::Fields().data());
}

// The master loader must never let a download replace a player table, and only the version master
// carries the version tables; both decisions are taken from these flags.
TEST(RecordRegistry, FamiliesAreMarked) {
  std::set<std::string_view> players, versionMaster;
  for (const RecordInfo& info : AllRecordInfos()) {
    if (info.IsPlayer) players.insert(info.TableName);
    if (info.InVersionMaster) versionMaster.insert(info.TableName);
    // A record may carry neither flag: of the 37 tables, 5 are player tables and 2 belong to the
    // version master, which leaves 30 unmarked.
    EXPECT_FALSE(info.IsPlayer && info.InVersionMaster) << info.TableName;
  }
  // Comparing whole sets catches a missing flag as well as one set by mistake, so a new player
  // table must be added here.
  EXPECT_EQ(players, (std::set<std::string_view>{"player_info", "player_analytics", "player_skin",
                                                 "player_release_action", "player_reward_item"}));
  EXPECT_EQ(versionMaster, (std::set<std::string_view>{"version_info", "released_master"}));
}

}  // namespace
}  // namespace af
