// The catalogue: converting stored rows into records by field kind, the readers that fill the master
// and player lists, and the ready flags of the master downloads.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/DataReader.h"
#include "data/PlayerStore.h"
#include "data/StoreTestSupport.h"
#include "data/ZnDataManagerModel.h"

namespace af {
namespace {

using namespace store_test;
using Model = ZnDataManagerModel;

DataRow Row(std::initializer_list<std::pair<const char*, DataValue>> values) {
  DataRow row;
  for (const auto& [column, value] : values) row.Set(column, value);
  return row;
}

// Puts v into an otherwise good row and converts the whole record. An empty result means that the
// row was refused, which keeps a refusal apart from a value read as false.
std::optional<bool> ReadBool(DataValue v) {
  const auto r = Model::ConvertToEntity<ABTestEntity>(
      Row({{"id", int64_t{1}}, {"keyword", std::string("k")}, {"is_test", v}}));
  return r ? std::optional<bool>(r->IsTest) : std::nullopt;
}

std::optional<float> ReadFloat(DataValue v) {
  const auto r = Model::ConvertToEntity<ParameterEntity>(
      Row({{"id", int64_t{1}}, {"keyword", std::string("k")}, {"number", v}}));
  return r ? std::optional<float>(r->Number) : std::nullopt;
}

// The value under test goes into the id, a 32-bit integer field, while the other two columns stay
// valid.
std::optional<int32_t> ReadInt32(DataValue v) {
  const auto r = Model::ConvertToEntity<ParameterEntity>(
      Row({{"id", v}, {"keyword", std::string("k")}, {"number", 1.0}}));
  return r ? std::optional<int32_t>(r->Id) : std::nullopt;
}

// Two levels of optional: the outer one is empty when the row was refused, the inner one when the
// row converted but its text is absent.
std::optional<OptionalText> ReadText(DataValue v) {
  const auto r =
      Model::ConvertToEntity<ParameterEntity>(Row({{"id", int64_t{1}}, {"keyword", v}, {"number", 1.0}}));
  return r ? std::optional<OptionalText>(r->Keyword) : std::nullopt;
}

// Booleans arrive as "True"/"False" texts from the single-row save, as 1/0 from the defaults and the
// list writes, in any letter case from older builds.
TEST(CatalogueConversion, BooleansAcceptTextsAndNumbers) {
  // Any number other than zero is true, 0.5 included, so a real is not cut to an integer first.
  // Null reads as false, but an empty text, an unknown word and a blob refuse the row.
  const std::pair<DataValue, std::optional<bool>> cases[] = {
      {std::string("True"), true},
      {std::string("False"), false},
      {std::string("false"), false},
      {std::string("TRUE"), true},
      {std::string("tRuE"), true},
      {int64_t{0}, false},
      {int64_t{1}, true},
      {int64_t{2}, true},
      {int64_t{-1}, true},
      {0.0, false},
      {0.5, true},
      {std::monostate{}, false},
      {std::string("1"), true},
      {std::string("0"), false},
      {std::string("maybe"), std::nullopt},
      {std::string(""), std::nullopt},
      {std::vector<std::uint8_t>{1}, std::nullopt},
  };
  // The message gives the position in the table counted from 0, so "case 4" is the text "tRuE".
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(ReadBool(cases[i].first), cases[i].second) << "case " << i;
}

TEST(CatalogueConversion, FloatsTakeNumbersAndInvariantTexts) {
  // Null reads as 0 here. A decimal comma is refused whatever the locale, and 1e300, far above the
  // largest float of about 3.4e38, is refused and does not become infinity.
  const std::pair<DataValue, std::optional<float>> cases[] = {
      {1.5, 1.5f},
      {int64_t{3}, 3.0f},
      {std::string("0.25"), 0.25f},
      {std::string("-2e3"), -2000.0f},
      {std::monostate{}, 0.0f},
      {std::string("1,5"), std::nullopt},
      {std::string("abc"), std::nullopt},
      {1e300, std::nullopt},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(ReadFloat(cases[i].first), cases[i].second) << "case " << i;
}

// An integer field takes only an integer that fits it: a 64-bit value is refused, never truncated.
TEST(CatalogueConversion, IntegersMustBeIntegersThatFit) {
  // 4294967296 is 2 to the power 32: its low 32 bits are all zero, so a truncating read would
  // return a believable 0. The real 7.0 and the text "7" are refused although their value is
  // whole, and null is refused too, unlike in boolean and float fields.
  const std::pair<DataValue, std::optional<int32_t>> cases[] = {
      {int64_t{7}, 7},
      {int64_t{-2147483648LL}, INT32_MIN},
      {int64_t{2147483647}, INT32_MAX},
      {int64_t{5'000'000'000}, std::nullopt},
      {int64_t{4'294'967'296}, std::nullopt},
      {7.0, std::nullopt},
      {std::string("7"), std::nullopt},
      {std::monostate{}, std::nullopt},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(ReadInt32(cases[i].first), cases[i].second) << "case " << i;
}

TEST(CatalogueConversion, TextsAreTextsOrAbsent) {
  EXPECT_EQ(ReadText(std::string("word")), OptionalText("word"));
  // The expected value is a filled outer optional around an absent text: null converts, and
  // differs from the refusals below.
  EXPECT_EQ(ReadText(std::monostate{}), std::optional<OptionalText>(OptionalText()));
  EXPECT_EQ(ReadText(int64_t{3}), std::nullopt);
  EXPECT_EQ(ReadText(2.5), std::nullopt);
}

// A 64-bit stamp reads back whole, and an enumeration keeps a value this build does not name.
TEST(CatalogueConversion, WideFieldsAndEnumerationsKeepTheirValues) {
  DataRow player;
  const auto fields = PlayerEntity::Fields();
  // Fills each column the record lists with a value of a fitting kind, so the row stays complete
  // when fields are added. Integer 1 serves all kinds other than text and float.
  for (const auto& f : fields) {
    player.Set(f.Column, f.Kind == FieldKind::Text      ? DataValue{std::string("t")}
                         : f.Kind == FieldKind::Float32 ? DataValue{1.0}
                                                        : DataValue{int64_t{1}});
  }
  // Set after the loop, which would otherwise overwrite them with 1. Both stamps need more than 32
  // bits; the first would turn into 0 if cut to its low half.
  player.Set("game_started_at", int64_t{4'294'967'296});
  player.Set("last_fullscreen_ad_watched_at", int64_t{5'000'000'000});
  const auto p = Model::ConvertToPlayerEntity(player);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->GameStartedAt, 4'294'967'296);
  EXPECT_EQ(p->LastFullScreenAdWatchedAt, 5'000'000'000);

  const auto skin = Model::ConvertToSkinEntity(Row({{"id", int64_t{1}},
                                                    {"name", std::string("red")},
                                                    {"skin_type", int64_t{99}},
                                                    {"sort_order", int64_t{0}},
                                                    {"release_order", int64_t{0}},
                                                    {"coin", int64_t{10}}}));
  ASSERT_TRUE(skin);
  EXPECT_EQ(static_cast<int32_t>(skin->SkinType), 99);

  // A row without a column the record needs does not convert.
  EXPECT_FALSE(Model::ConvertToSkinEntity(Row({{"id", int64_t{1}}})));
  // A type that is no record still compiles as a template argument and gives an empty result at
  // run time.
  struct NotARecord {};
  EXPECT_FALSE(Model::ConvertToEntity<NotARecord>(Row({})));
}

TEST(CatalogueReadyFlags, AreBitsOfTheDownloadTypes) {
  Model m;
  const auto version = static_cast<int32_t>(Model::DownloadTypes::Version);
  const auto game = static_cast<int32_t>(Model::DownloadTypes::Game);
  EXPECT_FALSE(m.IsReady(version));
  m.SetReady(version);
  EXPECT_TRUE(m.IsReady(version));
  EXPECT_FALSE(m.IsReady(game));
  // A combined mask asks for all of its bits: with Version set and Game not, the pair is not
  // ready.
  EXPECT_FALSE(m.IsReady(version | game));
  m.SetReady(game);
  EXPECT_TRUE(m.IsReady(version | game));
  m.InitReady();
  EXPECT_FALSE(m.IsReady(version));
  m.SetAllReady();
  // The flag word has its low 16 bits set, and the bit of BroadCast, which was not set one by one,
  // must lie among them.
  EXPECT_EQ(m.ReadyFlag, 0xFFFF);
  EXPECT_TRUE(m.IsReady(static_cast<int32_t>(Model::DownloadTypes::BroadCast)));
}

class CatalogueReader : public ::testing::Test {
 protected:
  // The store has to be open before InitPlayerDAO, which sets up the player tables and their first
  // rows; the tests below count on those rows. A failed assertion here keeps the test body from
  // running.
  void SetUp() override {
    ASSERT_TRUE(store.Open(dir.Path(), kFastKey).Ok());
    ASSERT_TRUE(store.InitPlayerDAO(model).Ok());
  }
  // A failed assertion leaves only this helper, not the calling test, which would then go on
  // without its tables.
  void Write(const std::vector<TableData>& tables) {
    ASSERT_EQ(store.GetBaseDAO("").ReplaceTables(tables), 0);
  }

  // The order of these members matters: reader is built from store, so store comes first, and
  // destruction runs backwards, so store is gone before dir.
  TempDir dir;
  PlayerStore store;
  Model model;
  DataReader reader{store};
};

// TableData holds its cells column by column, as texts, so ids and numbers must be equally long.
// Keywords follow from the ids, "3" giving "k3", and are made before ids is moved away.
TableData Parameters(std::vector<std::string> ids, std::vector<std::string> numbers) {
  std::vector<std::string> keywords;
  for (const auto& id : ids) keywords.push_back("k" + id);
  return TableData{"parameter",
                   {"id", "keyword", "number"},
                   {"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL", "REAL NOT NULL"},
                   {std::move(ids), std::move(keywords), std::move(numbers)}};
}

// A master list holds the rows in ascending id, and ends at the first row that does not convert.
TEST_F(CatalogueReader, AMasterListEndsAtItsFirstBadRow) {
  // Written as 3, 1, 2 and read back as 1, 2, 3. The number 2.5 at position 1 shows that each
  // value moved along with its id.
  Write({Parameters({"3", "1", "2"}, {"3.5", "1.5", "2.5"})});
  auto list = reader.GetEntityList<ParameterEntity>("parameter");
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].Id, 1);
  EXPECT_EQ(list[2].Id, 3);
  EXPECT_FLOAT_EQ(list[1].Number, 2.5f);

  // The third row holds a text in an integer column (the master write refuses such a value, so the
  // table is made directly).
  ASSERT_EQ(
      store.Database().Exec("CREATE TABLE box_coin (id INTEGER PRIMARY KEY NOT NULL, coin INTEGER NOT NULL);"
                            "INSERT INTO box_coin VALUES (1, 10), (2, 11), (3, 'twelve'), (4, 13);"),
      0);
  // Rows 1 and 2 convert and row 3 ends the list, so the good row 4 is left out as well: the size
  // is 2, not 3.
  EXPECT_EQ(reader.GetEntityList<BoxCoinEntity>("box_coin").size(), 2u);
  EXPECT_TRUE(reader.GetEntityList<ParameterEntity>("no_such_table").empty());
}

// A player row that does not convert is skipped, not the end of the list, and the next new id lies
// above every stored id, the skipped row's included, so a new row can never replace it.
TEST_F(CatalogueReader, APlayerListSkipsBadRowsAndNeverReusesTheirIds) {
  // Row 1 is there already from InitPlayerDAO. The skin id of row 7 does not fit 32 bits, so that
  // row cannot convert.
  ASSERT_EQ(store.Database().Exec("INSERT INTO player_skin VALUES (2, 100), (7, 5000000000), (3, 102);"), 0);
  // Must exist before the read, since the warning about the skipped row is logged during it.
  LogCapture log;
  auto list = reader.GetPlayerEntityCollectionObserver<PlayerSkinEntity>("player_skin");
  std::vector<int32_t> ids;
  for (const auto& s : list.ReusableCache()) ids.push_back(s.Id);
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 3}));
  // The highest stored id is 7, so the next is 8. Counting from the converted rows alone would
  // give 4, and later additions would reach the skipped row's id.
  EXPECT_EQ(list.CreateIndex(), 8);
  // Filling the list from the store does not count as an access since the last save.
  EXPECT_FALSE(list.AccessedAfterSave());
  EXPECT_TRUE(log.Contains("player_skin"));

  // Saving the list keeps the skipped row as it is stored.
  PlayerSkinEntity added;
  added.Id = list.CreateIndex();
  added.SkinId = 103;
  list.Add(added);
  ASSERT_EQ(store.PlayerSkinDAO.UpdateDataByPlayerEntityList(list, false), 0);
  // Read through the table's own access object, because the record type cannot hold this value.
  // The five rows counted next are 1, 2, 3, the skipped 7 and the added one.
  EXPECT_EQ(std::get<int64_t>(store.GetBaseDAO("player_skin").GetDataById("7")[0]["skin_id"]), 5'000'000'000);
  EXPECT_EQ(store.GetBaseDAO("player_skin").CountAllData(), 5);
}

TEST_F(CatalogueReader, TheCachingStepsFillEveryListAndLeaveMissingTablesEmpty) {
  // Each inner list is a column, not a row: the second release reads downwards as id 2, app
  // version 1.2.0, iOS master 4 and Android master 7.
  Write({TableData{"version_info",
                   {"id", "min_version_ios", "min_version_android", "force_update_link_ios",
                    "force_update_link_android", "every_time_update"},
                   {"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL", "TEXT NOT NULL", "TEXT NOT NULL",
                    "TEXT NOT NULL", "INTEGER NOT NULL"},
                   {{"1"}, {"1.0.0"}, {"1.2.0"}, {"ios"}, {"https://example.invalid/app"}, {"0"}}},
         TableData{"released_master",
                   {"id", "app_version", "ios_master_version", "android_master_version"},
                   {"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL", "INTEGER NOT NULL", "INTEGER NOT NULL"},
                   {{"1", "2"}, {"1.0.0", "1.2.0"}, {"3", "4"}, {"5", "7"}}},
         Parameters({"1", "2"}, {"10", "20"}),
         TableData{"ab_test",
                   {"id", "keyword", "is_test"},
                   {"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL", "INTEGER NOT NULL"},
                   {{"1", "2"}, {"a", "b"}, {"True", "False"}}}});
  ASSERT_TRUE(reader.CacheVersionData(model));
  EXPECT_EQ(model.VersionEntity.Id, 1);
  EXPECT_EQ(model.VersionEntity.MinVersionAndroid, "1.2.0");
  ASSERT_EQ(model.ReleasedMasterList.size(), 2u);
  // The iOS and Android numbers differ in both rows, so a mix-up of the two columns would show
  // here as 4.
  EXPECT_EQ(model.ReleasedMasterList[1].AndroidMasterVersion, 7);

  // Three leftover words, so that finding the list empty later proves it was replaced and not
  // merely left alone.
  model.WordList.resize(3);
  reader.CacheMasterData(model);
  EXPECT_EQ(model.ParameterList.size(), 2u);
  ASSERT_EQ(model.ABTestList.size(), 2u);
  EXPECT_TRUE(model.ABTestList[0].IsTest);
  EXPECT_FALSE(model.ABTestList[1].IsTest);
  // Every list is replaced, also by an empty one when its table is missing.
  EXPECT_TRUE(model.WordList.empty());
  EXPECT_TRUE(model.TrolleyList.empty());

  // The test wrote no player tables; these counts come from the rows that InitPlayerDAO made, one
  // skin and one release action but no reward item.
  ASSERT_TRUE(reader.CachePlayerData(model));
  EXPECT_EQ(model.PlayerAnalyticsEntity.Peek().Id, 1);
  EXPECT_EQ(model.PlayerSkinList.Count(), 1u);
  EXPECT_EQ(model.PlayerReleaseActionList.Count(), 1u);
  EXPECT_EQ(model.PlayerRewardItemList.Count(), 0u);
}

TEST_F(CatalogueReader, AMissingVersionRowIsReported) {
  // No version_info table was written in this test, so the call returns false and the entity keeps
  // its default id 0.
  EXPECT_FALSE(reader.CacheVersionData(model));
  EXPECT_EQ(model.VersionEntity.Id, 0);
  std::optional<PlayerEntity> none;
  // A readable table without that id gives NoRow, a table that cannot be read gives Failed.
  // Neither fills the optional, which is why the same one can be passed on until the last call
  // finds row 1.
  EXPECT_EQ(reader.GetEntityData("2", none, "player_info"), ReadStatus::NoRow);
  EXPECT_FALSE(none);
  EXPECT_EQ(reader.GetEntityData("1", none, "missing_table"), ReadStatus::Failed);
  EXPECT_EQ(reader.GetEntityData("1", none, "player_info"), ReadStatus::Found);
  EXPECT_EQ(none->Id, 1);
}

}  // namespace
}  // namespace af
