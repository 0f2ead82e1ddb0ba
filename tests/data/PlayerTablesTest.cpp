// The five player tables through the store: their schema and initial rows, the player row through a
// save and a reopen, the stored formats, migration of a database an older build wrote, the open
// errors that must stop the boot, and list writes that report failures and remove deleted rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/DataReader.h"
#include "data/PlayerStore.h"
#include "data/RawSqlCipher.h"
#include "data/StoreTestSupport.h"
#include "data/ZnDataManagerModel.h"
#include "data/player/PlayerTableSchema.h"
#include "data/records/RecordRegistry.h"

namespace af {
namespace {

using namespace store_test;
using Strings = std::vector<std::string>;

Strings Names(std::span<const PlayerColumn> columns) {
  Strings out;
  for (const auto& c : columns) out.emplace_back(c.Name);
  return out;
}

Strings Columns(std::span<const FieldInfo> fields) {
  Strings out;
  for (const auto& f : fields) out.emplace_back(f.Column);
  return out;
}

class PlayerTables : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(OpenStore(store, model)); }
  ::testing::AssertionResult OpenStore(PlayerStore& s, ZnDataManagerModel& m) {
    StoreResult r = s.Open(dir.Path(), kFastKey);
    if (r) r = s.InitPlayerDAO(m);
    if (!r) return ::testing::AssertionFailure() << r.Message;
    return ::testing::AssertionSuccess();
  }
  std::filesystem::path File() const { return PlayerStore::DatabasePath(dir.Path()); }

  TempDir dir;
  PlayerStore store;
  ZnDataManagerModel model;
};

// The table columns are the record fields, by position, and each kind stores its field's type.
TEST(PlayerTableSchema, ColumnsAreTheRecordFieldsInOrder) {
  const auto check = [](std::span<const PlayerColumn> columns, const RecordInfo& info) {
    SCOPED_TRACE(info.TableName);
    EXPECT_EQ(PlayerTableColumns(info.TableName).data(), columns.data());
    ASSERT_EQ(Names(columns), Columns(info.Fields));
    EXPECT_EQ(columns[0].Kind, EAttributeType::PrimaryKey);
    for (std::size_t i = 1; i < columns.size(); ++i) {
      const FieldKind kind = info.Fields[i].Kind;
      const EAttributeType expected = kind == FieldKind::Text      ? EAttributeType::Text
                                      : kind == FieldKind::Float32 ? EAttributeType::Real
                                                                   : EAttributeType::Integer;
      EXPECT_EQ(columns[i].Kind, expected) << columns[i].Name;
    }
  };
  check(PlayerInfoColumns(), RecordInfoOf<PlayerEntity>());
  check(PlayerAnalyticsColumns(), RecordInfoOf<PlayerAnalyticsEntity>());
  check(PlayerSkinColumns(), RecordInfoOf<PlayerSkinEntity>());
  check(PlayerReleaseActionColumns(), RecordInfoOf<PlayerReleaseActionEntity>());
  check(PlayerRewardItemColumns(), RecordInfoOf<PlayerRewardItemEntity>());
  EXPECT_TRUE(PlayerTableColumns("parameter").empty());
}

TEST_F(PlayerTables, AFreshDatabaseStartsWithTheInitialRows) {
  BaseDAO& dao = store.GetBaseDAO("player_info");
  EXPECT_EQ(ColumnsOf(dao, "player_info"), Names(PlayerInfoColumns()));
  EXPECT_EQ(dao.CountAllData(), 1);

  ASSERT_TRUE(model.PlayerEntity.HasValue());
  const PlayerEntity& p = model.PlayerEntity.Peek();
  EXPECT_EQ(p.Id, 1);
  EXPECT_EQ(p.AppVersion, "0.0.0");
  EXPECT_EQ(p.OldAppVersion, "0.0.0");
  EXPECT_EQ(p.CurrentResourceVersion, "0");
  EXPECT_EQ(p.PlayerName, "Player");
  EXPECT_EQ(p.MasterEnv, "prd");
  EXPECT_FLOAT_EQ(p.SeVolume, 1.0f);
  EXPECT_FLOAT_EQ(p.BgmVolume, 1.0f);
  EXPECT_TRUE(p.EnableVibe);
  EXPECT_TRUE(p.EnableBgMovie);
  EXPECT_TRUE(p.IsFirstReview);
  EXPECT_TRUE(p.IsTutorial);
  EXPECT_TRUE(p.IsShareMyData);
  EXPECT_FALSE(p.EnableNoti);
  EXPECT_FALSE(p.EnableReview);
  EXPECT_EQ(p.CurrentStageNum, 1);
  EXPECT_EQ(p.PlayerStageOrderId, 1);
  EXPECT_EQ(p.PlayerSkinId, 1);
  EXPECT_EQ(p.PlayerItemId, 1);
  EXPECT_EQ(p.Coin, 0);
  EXPECT_EQ(p.GameStartedAt, 0);
  EXPECT_EQ(p.PlayerUpgradeTrolleyCapacityId, 0);

  EXPECT_EQ(store.GetBaseDAO("player_analytics").CountAllData(), 1);
  const DataTable skins = store.GetBaseDAO("player_skin").GetAllData();
  ASSERT_EQ(skins.Rows.size(), 1u);
  EXPECT_EQ(std::get<int64_t>(skins[0]["id"]), 1);
  EXPECT_EQ(std::get<int64_t>(skins[0]["skin_id"]), 0);
  EXPECT_EQ(store.GetBaseDAO("player_release_action").CountAllData(), 1);
  // The reward-item table is made by its first write.
  EXPECT_EQ(store.GetBaseDAO("player_reward_item").IsExistTable(), 0);
  EXPECT_EQ(store.GetBaseDAO("").IntegrityCheck(), "ok");
}

// A value for field i that no other field gets; int64 fields get values beyond 32 bits.
FieldValue DistinctValue(const FieldInfo& f, std::size_t i) {
  const auto n = static_cast<int64_t>(i);
  switch (f.Kind) {
    case FieldKind::Int32:
      return int64_t{100 + n};
    case FieldKind::Int64:
      return int64_t{5'000'000'000} + n;
    case FieldKind::Float32:
      return 0.1 + static_cast<double>(static_cast<float>(n));
    case FieldKind::Bool:
      return i % 2 == 0;
    case FieldKind::Text:
      return "it's text " + std::to_string(i) + " \xE3\x82\xA2";
  }
  return {};
}

// Every field of the player row comes back from the file as it was saved, 64-bit stamps included, and
// the stored booleans are the texts "True"/"False" as older builds wrote them.
TEST_F(PlayerTables, ThePlayerRowSurvivesASaveAndAReopen) {
  const auto fields = PlayerEntity::Fields();
  PlayerEntity& p = model.PlayerEntity.Value();
  for (std::size_t i = 1; i < fields.size(); ++i) ASSERT_TRUE(fields[i].Set(&p, DistinctValue(fields[i], i)));
  ASSERT_EQ(model.SavePlayerEntity(), 0);
  EXPECT_FALSE(model.PlayerEntity.AccessedAfterSave());
  store.Close();

  {
    RawSqlCipher raw(File(), kFastKey);
    EXPECT_EQ(raw.Scalar("SELECT typeof(enable_vibe) || ':' || enable_vibe FROM player_info;"), "text:False");
    EXPECT_EQ(raw.Scalar("SELECT typeof(game_started_at) FROM player_info;"), "integer");
    EXPECT_EQ(raw.Scalar("SELECT typeof(se_volume) FROM player_info;"), "real");
  }

  PlayerStore again;
  ZnDataManagerModel reloaded;
  ASSERT_TRUE(OpenStore(again, reloaded));
  const PlayerEntity& q = reloaded.PlayerEntity.Peek();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const FieldValue got = fields[i].Get(&q);
    if (fields[i].Kind == FieldKind::Float32) {
      EXPECT_FLOAT_EQ(static_cast<float>(std::get<double>(got)),
                      static_cast<float>(std::get<double>(fields[i].Get(&p))))
          << fields[i].Name;
    } else {
      EXPECT_EQ(got, fields[i].Get(&p)) << fields[i].Name;
    }
  }
}

TEST_F(PlayerTables, OnlyRowOneIsWrittenAndAMissingRowIsAFailure) {
  PlayerEntity p = model.PlayerEntity.Peek();
  p.Coin = 77;
  EXPECT_EQ(store.PlayerDAO.UpdateDataByEntity(2, p), 1);
  EXPECT_EQ(std::get<int64_t>(store.GetBaseDAO("player_info").GetDataById("1")[0]["coin"]), 0);

  ASSERT_EQ(store.Database().Exec("DELETE FROM player_info;"), 0);
  model.PlayerEntity.Value().Coin = 78;
  EXPECT_NE(model.SavePlayerEntity(), 0);
  EXPECT_TRUE(model.PlayerEntity.AccessedAfterSave());
}

// The fixture is written with the engine's C API as an older build left it: "player_info" without its
// last four columns and "player_analytics" without its last one, booleans stored both as the texts of
// the single-row save (in any letter case) and as the integers of the defaults.
TEST(PlayerTableMigration, AnOlderDatabaseIsMigratedAndReadCorrectly) {
  TempDir dir;
  const auto file = PlayerStore::DatabasePath(dir.Path());
  const auto declare = [](std::span<const PlayerColumn> columns, std::size_t count) {
    std::string sql;
    for (std::size_t i = 0; i < count; ++i) {
      const auto& c = columns[i];
      if (i > 0) sql += ", ";
      sql += std::string(c.Name) + " ";
      switch (c.Kind) {
        case EAttributeType::PrimaryKey:
          sql += "INTEGER PRIMARY KEY NOT NULL";
          continue;
        case EAttributeType::Real:
          sql += "REAL";
          break;
        case EAttributeType::Text:
          sql += "TEXT";
          break;
        default:
          sql += "INTEGER";
          break;
      }
      sql += " NOT NULL DEFAULT " + std::string(c.Default);
    }
    return sql;
  };
  const auto info = PlayerInfoColumns();
  ASSERT_EQ(info.size(), 47u);
  {
    RawSqlCipher raw(file, kFastKey);
    ASSERT_EQ(raw.Exec("CREATE TABLE player_info (" + declare(info, 43) + ");"), 0) << raw.LastError();
    ASSERT_EQ(raw.Exec("CREATE TABLE player_analytics (" + declare(PlayerAnalyticsColumns(), 6) + ");"), 0);
    ASSERT_EQ(
        raw.Exec("CREATE TABLE player_skin (id INTEGER PRIMARY KEY NOT NULL, skin_id INTEGER NOT NULL);"), 0);
    ASSERT_EQ(
        raw.Exec("INSERT INTO player_info (id) VALUES (1);"
                 "UPDATE player_info SET enable_vibe = 'False', enable_noti = 1, is_tutorial = 'TRUE',"
                 " enable_review = 'true', is_first_review = 0, is_share_my_data = 'false', coin = 1234,"
                 " game_started_at = 5000000000, player_name = 'O''Neil', master_env = 'testA',"
                 " se_volume = '0.25' WHERE id = 1;"
                 "INSERT INTO player_analytics (id, app_start_count) VALUES (1, 9);"
                 "INSERT INTO player_skin VALUES (1, 0), (2, 100), (5, 101);"),
        0)
        << raw.LastError();
  }

  PlayerStore store;
  ZnDataManagerModel model;
  ASSERT_TRUE(store.Open(dir.Path(), kFastKey).Ok());
  const StoreResult opened = store.InitPlayerDAO(model);
  ASSERT_TRUE(opened.Ok()) << opened.Message;

  EXPECT_EQ(ColumnsOf(store.GetBaseDAO(""), "player_info"), Names(info));
  EXPECT_EQ(ColumnsOf(store.GetBaseDAO(""), "player_analytics"), Names(PlayerAnalyticsColumns()));
  const PlayerEntity& p = model.PlayerEntity.Peek();
  EXPECT_FALSE(p.EnableVibe);
  EXPECT_TRUE(p.EnableNoti);
  EXPECT_TRUE(p.IsTutorial);
  EXPECT_TRUE(p.EnableReview);
  EXPECT_FALSE(p.IsFirstReview);
  EXPECT_FALSE(p.IsShareMyData);
  EXPECT_TRUE(p.EnableBgMovie);
  EXPECT_EQ(p.Coin, 1234);
  EXPECT_EQ(p.GameStartedAt, 5'000'000'000);
  EXPECT_EQ(p.PlayerName, "O'Neil");
  EXPECT_EQ(p.MasterEnv, "testA");
  EXPECT_FLOAT_EQ(p.SeVolume, 0.25f);
  // The added columns carry their defaults.
  EXPECT_FALSE(p.IsTutorialExchange);
  EXPECT_FALSE(p.IsTutorialShop);
  EXPECT_EQ(p.PlayerStageProgress, 0);
  EXPECT_FALSE(p.IsTutorialTrolley);

  DataReader reader(store);
  ASSERT_TRUE(reader.CachePlayerData(model));
  EXPECT_EQ(model.PlayerAnalyticsEntity.Peek().AppStartCount, 9);
  EXPECT_EQ(model.PlayerAnalyticsEntity.Peek().LastSendClearOrderId, 0);
  EXPECT_EQ(model.PlayerSkinList.Count(), 3u);
  EXPECT_EQ(model.PlayerSkinList.CreateIndex(), 6);

  // The migrated row is saved and read again like any other.
  model.PlayerEntity.Value().IsTutorialShop = true;
  ASSERT_EQ(model.SavePlayerEntity(), 0);
  ZnDataManagerModel again;
  ASSERT_TRUE(store.InitPlayerDAO(again).Ok());
  EXPECT_TRUE(again.PlayerEntity.Peek().IsTutorialShop);
  EXPECT_FALSE(again.PlayerEntity.Peek().EnableVibe);
  EXPECT_EQ(store.GetBaseDAO("").IntegrityCheck(), "ok");
}

// A store that cannot open, or opens a file its key does not read, says which, writes nothing and
// attaches nothing: the boot turns this into an error popup.
TEST(PlayerStoreOpen, FailuresAreToldApartAndNeverTouchTheFile) {
  TempDir dir;
  const auto file = PlayerStore::DatabasePath(dir.Path());
  {
    PlayerStore first;
    ZnDataManagerModel m;
    ASSERT_TRUE(first.Open(dir.Path(), kFastKey).Ok());
    ASSERT_TRUE(first.InitPlayerDAO(m).Ok());
    m.PlayerEntity.Value().Coin = 321;
    ASSERT_EQ(m.SavePlayerEntity(), 0);
  }
  const std::string before = ReadBytes(file);

  struct Case {
    const char* what;
    std::filesystem::path dataDir;
    std::string key;
    StoreError expected;
  };
  const Case cases[] = {
      {"a wrong key", dir.Path(), std::string(kPassphraseKey), StoreError::WrongKeyOrNotADatabase},
      {"an empty key", dir.Path(), "", StoreError::EmptyKey},
      {"a missing directory", dir.Path() / "missing", std::string(kFastKey), StoreError::CannotOpen},
  };
  for (const auto& c : cases) {
    PlayerStore store;
    ZnDataManagerModel model;
    LogCapture log;
    const StoreResult r = store.Open(c.dataDir, c.key);
    EXPECT_EQ(r.Error, c.expected) << c.what;
    EXPECT_FALSE(store.IsOpen()) << c.what;
    EXPECT_EQ(store.InitPlayerDAO(model).Error, StoreError::NotOpen) << c.what;
    EXPECT_EQ(model.Store(), nullptr) << c.what;
    EXPECT_NE(model.SavePlayerEntity(), 0) << c.what;
    if (!c.key.empty()) {
      EXPECT_FALSE(log.Contains(c.key)) << c.what << ": the key was logged";
    }
  }
  EXPECT_EQ(ReadBytes(file), before);

  const auto garbageDir = dir.Path() / "garbage";
  std::filesystem::create_directories(garbageDir);
  WriteBytes(PlayerStore::DatabasePath(garbageDir), std::string(8192, 'x'));
  PlayerStore store;
  EXPECT_EQ(store.Open(garbageDir, kFastKey).Error, StoreError::WrongKeyOrNotADatabase);
  EXPECT_EQ(ReadBytes(PlayerStore::DatabasePath(garbageDir)), std::string(8192, 'x'));
}

// A player row that does not fit its record (here a coin count beyond 32 bits) stops the boot instead of
// being read as zeros, and is never overwritten.
TEST(PlayerStoreOpen, AnUnreadablePlayerRowIsAnErrorAndIsKept) {
  TempDir dir;
  {
    PlayerStore store;
    ZnDataManagerModel m;
    ASSERT_TRUE(store.Open(dir.Path(), kFastKey).Ok());
    ASSERT_TRUE(store.InitPlayerDAO(m).Ok());
  }
  {
    RawSqlCipher raw(PlayerStore::DatabasePath(dir.Path()), kFastKey);
    ASSERT_EQ(raw.Exec("UPDATE player_info SET coin = 5000000000;"), 0);
  }
  PlayerStore store;
  ZnDataManagerModel model;
  ASSERT_TRUE(store.Open(dir.Path(), kFastKey).Ok());
  EXPECT_EQ(store.InitPlayerDAO(model).Error, StoreError::PlayerRowUnreadable);
  EXPECT_FALSE(model.PlayerEntity.HasValue());
  EXPECT_NE(model.SavePlayerEntity(), 0);
  EXPECT_EQ(std::get<int64_t>(store.GetBaseDAO("player_info").GetDataById("1")[0]["coin"]), 5'000'000'000);
}

// The connection is opened and keyed once: the same directory and key keep it, a change reopens it.
TEST_F(PlayerTables, OpenKeepsTheConnectionUntilTheDirectoryOrKeyChanges) {
  // A temporary table lives only as long as its connection.
  ASSERT_EQ(store.Database().Exec("CREATE TEMP TABLE marker (x INTEGER);"), 0);
  ASSERT_TRUE(store.Open(dir.Path(), kFastKey).Ok());
  EXPECT_EQ(store.GetBaseDAO("marker").IsExistTable(), 0);  // temp tables are not in the main schema
  EXPECT_TRUE(store.GetBaseDAO("").ExecuteQuery("SELECT * FROM temp.marker;").Ok());

  TempDir other;
  ASSERT_TRUE(store.Open(other.Path(), kFastKey).Ok());
  EXPECT_FALSE(store.GetBaseDAO("").ExecuteQuery("SELECT * FROM temp.marker;").Ok());
  EXPECT_TRUE(std::filesystem::exists(PlayerStore::DatabasePath(other.Path())));
}

// Deleted rows are removed from the table by the next list save, so they do not come back at the next
// start; the next id follows the highest row still stored.
TEST_F(PlayerTables, DeletedRowsDoNotComeBack) {
  DataReader reader(store);
  ASSERT_TRUE(reader.CachePlayerData(model));
  for (int skin : {100, 101, 102}) {
    PlayerSkinEntity row;
    row.Id = model.PlayerSkinList.CreateIndex();
    row.SkinId = skin;
    model.PlayerSkinList.Add(row);
  }
  ASSERT_EQ(model.SavePlayerSkinData(), 0);
  model.PlayerSkinList.Delete([](const PlayerSkinEntity& s) { return s.SkinId == 101 || s.SkinId == 102; });
  ASSERT_EQ(model.SavePlayerSkinData(), 0);

  ZnDataManagerModel next;
  reader.CachePlayerData(next);
  std::vector<int32_t> ids;
  for (const auto& s : next.PlayerSkinList.ReusableCache()) ids.push_back(s.Id);
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(next.PlayerSkinList.CreateIndex(), 3);
}

// A list write that fails keeps the list marked, so the next save writes it; closing the connection
// makes every write fail.
TEST_F(PlayerTables, FailedWritesAreReportedAndRetried) {
  DataReader reader(store);
  ASSERT_TRUE(reader.CachePlayerData(model));
  PlayerRewardItemEntity item;
  item.Id = model.PlayerRewardItemList.CreateIndex();
  item.RewardItemId = 40;
  model.PlayerRewardItemList.Add(item);
  model.PlayerEntity.Value().Coin = 9;

  store.Close();
  LogCapture log;
  EXPECT_NE(model.SavePlayerRewardItemData(), 0);
  EXPECT_TRUE(model.PlayerRewardItemList.AccessedAfterSave());
  EXPECT_NE(model.SavePlayerData(), 0);
  EXPECT_TRUE(model.PlayerEntity.AccessedAfterSave());
  EXPECT_TRUE(log.Contains("player_reward_item"));

  ASSERT_TRUE(store.Open(dir.Path(), kFastKey).Ok());
  EXPECT_EQ(model.SavePlayerData(), 0);
  EXPECT_FALSE(model.PlayerRewardItemList.AccessedAfterSave());

  ZnDataManagerModel next;
  ASSERT_TRUE(store.InitPlayerDAO(next).Ok());
  reader.CachePlayerData(next);
  ASSERT_EQ(next.PlayerRewardItemList.Count(), 1u);
  EXPECT_EQ(next.PlayerRewardItemList.ReusableCache()[0].RewardItemId, 40);
  EXPECT_EQ(next.PlayerEntity.Peek().Coin, 9);
  EXPECT_EQ(ColumnsOf(store.GetBaseDAO(""), "player_reward_item"), (Strings{"id", "reward_item_id"}));
}

// The saves of a model outlive neither the store nor its connection.
TEST(PlayerStoreLifetime, ADestroyedStoreDetachesFromItsModel) {
  TempDir dir;
  ZnDataManagerModel model;
  {
    PlayerStore store;
    ASSERT_TRUE(store.Open(dir.Path(), kFastKey).Ok());
    ASSERT_TRUE(store.InitPlayerDAO(model).Ok());
    EXPECT_EQ(model.Store(), &store);
  }
  EXPECT_EQ(model.Store(), nullptr);
  EXPECT_NE(model.SavePlayerData(), 0);
}

}  // namespace
}  // namespace af
