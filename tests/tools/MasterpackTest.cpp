// masterpack as the build runs it: the served files of each environment, their exact content after
// unpacking and unscrambling, stable output, refusal of a source the game would reject, and the
// check mode's report with file, table, row and column.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/codec/Scramble.h"
#include "platform/codec/ZipArchive.h"
#include "platform/storage/FileBytes.h"
#include "platform/storage/StorageTestSupport.h"
#include "tools/ToolTestSupport.h"

namespace af {
namespace {

using test::FixturePath;
using test::RunTool;
using test::TempDir;
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// ReadMaster undoes with this value what Pack had the tool do with the settings file, so the two
// must stay equal.
constexpr uint8_t kFixtureScrambleKey = 77;  // tests/tools/fixtures/settings.test.json

// Always passes the fixture settings, so the result can be read back by ReadMaster. The run is
// returned unjudged because some tests expect it to fail; extra arguments such as --env and prd go
// at the end.
test::ToolRun Pack(const fs::path& source, const fs::path& out, std::vector<std::string> extra = {}) {
  std::vector<std::string> args = {"--source",   source.string(), "--out",
                                   out.string(), "--settings",    FixturePath("settings.test.json").string()};
  args.insert(args.end(), extra.begin(), extra.end());
  return RunTool("masterpack", args);
}

// Unpacks and unscrambles a served master file the way the game does.
Json ReadMaster(const fs::path& file) {
  auto bytes = FileBytes::Read(file);
  EXPECT_TRUE(bytes) << bytes.Error();
  // ASSERT macros work only in functions that return void, so each step records the failure with
  // EXPECT and then returns a null value by hand. Going on would use the value of a failed result.
  if (!bytes) return {};
  auto entry = ZipArchive::ReadFirstEntry(bytes.Value());
  EXPECT_TRUE(entry) << file << ": " << entry.Error();
  if (!entry) return {};
  // The order matters: the text was scrambled before it was zipped, so the entry is taken out
  // first and unscrambled second. What comes out must be JSON, or the parse below throws.
  auto text = Scramble::Apply(ToText(entry.Value()), kFixtureScrambleKey);
  EXPECT_TRUE(text) << text.Error();
  if (!text) return {};
  return Json::parse(text.Value());
}

// Gives the tables in the order they stand in the file, which ordered_json keeps and plain json
// would sort by name. A file without gameMaster makes at() throw and fails the test.
std::vector<std::string> TableNames(const Json& master) {
  std::vector<std::string> names;
  for (const auto& [name, table] : master.at("gameMaster").items()) names.push_back(name);
  return names;
}

// The values of a header or row object in document order, as the game reads them.
std::vector<Json> Values(const Json& object) {
  // Dropping the keys lets a test compare positions: a row whose values are right but in another
  // order does not match.
  std::vector<Json> values;
  for (const auto& [key, value] : object.items()) values.push_back(value);
  return values;
}

std::vector<std::string> FileNames(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
  // A directory iterator gives names in no set order, so they are sorted to compare with a fixed
  // list. Digits sort before letters, which puts 1.0.0_and_game ahead of game.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(Masterpack, WritesTheVersionAndGameMastersOfEachEnvironment) {
  TempDir out("masterpack");
  auto run = Pack(FixturePath("master-good"), out.Path());
  ASSERT_EQ(run.ExitCode, 0) << run.Err;

  // Only "stg" and "prd" get a game master per app version: one per distinct version.
  EXPECT_EQ(
      FileNames(out / "master/prd"),
      (std::vector<std::string>{"1.0.0_and_game.json.encrypted.zip", "1.1.0_and_game.json.encrypted.zip",
                                "game.json.encrypted.zip", "version.json.encrypted.zip"}));
  // testA is packed from the same source but gets no file per app version, just the two common
  // ones.
  EXPECT_EQ(FileNames(out / "master/testA"),
            (std::vector<std::string>{"game.json.encrypted.zip", "version.json.encrypted.zip"}));

  const Json version = ReadMaster(out / "master/prd/version.json.encrypted.zip");
  EXPECT_EQ(TableNames(version), (std::vector<std::string>{"version_info", "released_master"}));
  const Json game = ReadMaster(out / "master/prd/game.json.encrypted.zip");
  EXPECT_EQ(TableNames(game),
            (std::vector<std::string>{"parameter", "word", "ab_test", "stage", "upgrade_player_speed"}));
  // A per-version file holds the same master as game.json. Comparing ordered_json values also
  // compares the order of tables and columns.
  EXPECT_EQ(ReadMaster(out / "master/prd/1.1.0_and_game.json.encrypted.zip"), game);
  // Index 2 is the first row, since elements 0 and 1 are headers. The value is 6 here and 2 in
  // prd, which shows that each environment is packed from its own folder.
  EXPECT_EQ(ReadMaster(out / "master/testA/game.json.encrypted.zip")["gameMaster"]["parameter"][2]["number"],
            6);
}

TEST(Masterpack, WritesHeadersAndValuesAsTheGameReadsThem) {
  TempDir out("masterpack");
  ASSERT_EQ(Pack(FixturePath("master-good"), out.Path(), {"--env", "prd"}).ExitCode, 0);
  const Json game = ReadMaster(out / "master/prd/game.json.encrypted.zip")["gameMaster"];

  // A table is one array: element 0 holds the column names, element 1 their SQL types, and the
  // rows start at element 2. Row n of the source is therefore element n + 1.
  const Json& parameter = game["parameter"];
  // This has to stop the test, because indexing a const JSON array past its end is undefined
  // behaviour.
  ASSERT_EQ(parameter.size(), 5u) << "two header elements and three rows";
  EXPECT_EQ(Values(parameter[0]), (std::vector<Json>{"id", "keyword", "number"}));
  EXPECT_EQ(Values(parameter[1]),
            (std::vector<Json>{"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL", "REAL NOT NULL"}));
  EXPECT_EQ(Values(parameter[2]), (std::vector<Json>{1, "default_skin_id", 2}));
  // The comparison above cannot tell 2 from 2.0, because the JSON library treats them as equal.
  // The column is declared REAL, so the number could easily have been written as 2.0.
  EXPECT_TRUE(parameter[2]["number"].is_number_integer()) << "a whole number stays an integer";
  EXPECT_EQ(Values(parameter[3]), (std::vector<Json>{2, "default_player_move_speed", 4.25}));
  EXPECT_EQ(Values(parameter[4]), (std::vector<Json>{3, "fullscreen_ad_rate", -0.5}));

  // The third column is declared as INTEGER, yet its cells are written as JSON true and false and
  // not as 1 and 0, as the next two checks show.
  EXPECT_EQ(Values(game["ab_test"][1]),
            (std::vector<Json>{"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL", "INTEGER NOT NULL"}));
  EXPECT_EQ(game["ab_test"][2]["is_test"], true);
  EXPECT_EQ(game["ab_test"][3]["is_test"], false);
  // The text mixes plain characters with UTF-8 sequences of two, three and four bytes, so
  // scrambling that damaged multi-byte characters would show here.
  EXPECT_EQ(game["word"][2]["text"], "+{0} Coins! caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x98\x80");
  // The largest signed 32-bit value must still pass; the bad fixture has 3000000000, which is
  // refused.
  EXPECT_EQ(game["upgrade_player_speed"][3]["coin"], 2147483647);
  EXPECT_EQ(game["stage"].size(), 2u) << "a table without rows keeps its two header elements";
  EXPECT_EQ(Values(game["stage"][0]), (std::vector<Json>{"id", "field_id", "bg_id", "trolley_ids"}));
}

TEST(Masterpack, WritesTheSameFilesAgainAndRemovesStaleOnes) {
  TempDir out("masterpack");
  ASSERT_EQ(Pack(FixturePath("master-good"), out.Path()).ExitCode, 0);
  // The bytes are copied out now because the second run writes to the same path.
  const auto first = FileBytes::Read(out / "master/prd/game.json.encrypted.zip").Value();
  // A release that is no longer in the source, and a file that is not a master file.
  std::ofstream(out / "master/prd/0.9.0_and_game.json.encrypted.zip") << "old";
  // This name does not have the form of a master file. Cleaning must remove stale masters by name
  // and leave other files in the folder alone.
  std::ofstream(out / "master/prd/notes.txt") << "kept";
  ASSERT_EQ(Pack(FixturePath("master-good"), out.Path()).ExitCode, 0);
  // The raw zip bytes are compared, not the unpacked content, so anything that varies from run to
  // run inside the archive, such as an entry time, could make this fail.
  EXPECT_EQ(FileBytes::Read(out / "master/prd/game.json.encrypted.zip").Value(), first);
  EXPECT_FALSE(fs::exists(out / "master/prd/0.9.0_and_game.json.encrypted.zip"));
  EXPECT_TRUE(fs::exists(out / "master/prd/notes.txt"));
}

// The first run must leave no prd folder at all, not just an empty one. An environment that the
// source lacks is an error instead of an empty success, and so is a name that contains a path
// step.
TEST(Masterpack, PacksOnlyTheEnvironmentAskedFor) {
  TempDir out("masterpack");
  ASSERT_EQ(Pack(FixturePath("master-good"), out.Path(), {"--env", "testA"}).ExitCode, 0);
  EXPECT_TRUE(fs::exists(out / "master/testA/version.json.encrypted.zip"));
  EXPECT_FALSE(fs::exists(out / "master/prd"));
  EXPECT_EQ(Pack(FixturePath("master-good"), out.Path(), {"--env", "testZ"}).ExitCode, 1);
  EXPECT_EQ(Pack(FixturePath("master-good"), out.Path(), {"--env", "../prd"}).ExitCode, 1);
}

// Even the environment's folder must be missing afterwards, so the source has to be checked before
// the first write. A partly written environment would otherwise be left behind for the build to
// serve.
TEST(Masterpack, RefusesToPackASourceTheGameWouldReject) {
  TempDir out("masterpack");
  auto run = Pack(FixturePath("master-bad"), out.Path());
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_NE(run.Err.find("outside the 32-bit range"), std::string::npos) << run.Err;
  EXPECT_FALSE(fs::exists(out / "master/dev")) << "nothing is written";
}

TEST(Masterpack, NeedsAValidScramblingConstant) {
  TempDir dir("masterpack");
  // The first settings file lacks the constant; the second has it, but as the string 300 and not
  // as a usable number. Both errors must name the setting, so that the user knows what to correct.
  for (const char* settings : {R"({"tagged_file_password": "x"})", R"({"master_scramble_key": "300"})"}) {
    // Opening the stream empties the file, so the second case does not see the first one's
    // content.
    std::ofstream(dir / "settings.json") << settings;
    auto run =
        RunTool("masterpack", {"--source", FixturePath("master-good").string(), "--out",
                               (dir / "out").string(), "--settings", (dir / "settings.json").string()});
    EXPECT_EQ(run.ExitCode, 1) << settings;
    EXPECT_NE(run.Err.find("master_scramble_key"), std::string::npos) << run.Err;
  }
}

// The check needs neither --out nor --settings. Its report goes to standard output, while a failed
// packing writes its reason to standard error, so this test searches Out where the packing tests
// search Err.
TEST(Masterpack, CheckReportsEveryProblemWithWhereItIs) {
  auto run = RunTool("masterpack", {"--check", "--source", FixturePath("master-bad").string()});
  EXPECT_EQ(run.ExitCode, 1);
  const std::string dev = FixturePath("master-bad/dev").string() + "/";
  // A line begins with the file and the table, then gives the row, counted from 1, and the column
  // where they apply. Problems of a whole table, such as a missing level id or keyword, carry no
  // row. One bad table must not stop the check, as the list runs across many files and names three
  // separate problems in word.json and parameter.json together with their neighbours.
  const std::string expected[] = {
      dev + "broken.json: is not JSON",
      dev + "food.json: table \"bread\": is named after \"food\"",
      dev + "monsters.json: table \"monsters\": is not a table of the game",
      dev + "player_info.json: table \"player_info\": is a player table",
      dev + "stage.json: table \"stage\": has 3 columns, the table has 4",
      dev + "bg.json: table \"bg\", column \"colour\": column 3 should be \"plane_color\"",
      dev +
          "parameter.json: table \"parameter\", row 2, column \"number\": expected a number, found \"fast\"",
      dev +
          "parameter.json: table \"parameter\", row 3, column \"number\": the value 1e+300 is outside the "
          "float range",
      dev + "ab_test.json: table \"ab_test\", row 1, column \"is_test\": expected true or false, found 1",
      dev + "word.json: table \"word\", row 3, column \"text\": a null value",
      dev +
          "word.json: table \"word\", row 2, column \"keyword\": the keyword \"item_tab_color_code\" is also "
          "used by row 1",
      dev +
          "upgrade_player_speed.json: table \"upgrade_player_speed\", row 2, column \"coin\": the value "
          "3000000000 "
          "is outside the 32-bit range",
      dev +
          "upgrade_player_speed.json: table \"upgrade_player_speed\", row 3: has 5 values, the table has 4 "
          "columns",
      dev +
          "upgrade_player_speed.json: table \"upgrade_player_speed\", row 4, column \"coin\": expected a "
          "32-bit "
          "integer, found 100.5",
      dev +
          "upgrade_player_speed.json: table \"upgrade_player_speed\", column \"id\": the level ids must run "
          "1, 2, "
          "3, ... without gaps; missing 3",
      dev +
          "shop_speed.json: table \"shop_speed\", column \"id\": the level ids must run 1, 2, 3, ... without "
          "gaps; missing 1",
      dev + "skin.json: table \"skin\", row 2, column \"id\": the id 1 is also used by row 1",
      dev + "version_info.json: table \"version_info\": has no row with id 1",
      dev +
          "released_master.json: table \"released_master\", row 1, column \"app_version\": the app version "
          "\"../1.0.0\"",
      dev + "trolley.json: table \"trolley\": is missing",
      dev +
          "parameter.json: table \"parameter\", column \"keyword\": the keyword \"default_skin_id\" is "
          "missing",
      dev +
          "ab_test.json: table \"ab_test\", column \"keyword\": the keyword \"enable_upgrade_camera\" is "
          "missing",
      dev + "sdk_ids.json: table \"sdk_ids\", column \"keyword\": the keyword \"max_sdk_key\" is missing",
  };
  // Each line is looked for on its own, so the order of the report is free and additional lines do
  // not fail the test.
  for (const auto& line : expected) EXPECT_NE(run.Out.find(line), std::string::npos) << line;
  // Keywords that are present are not reported.
  EXPECT_EQ(run.Out.find("\"default_item_id\" is missing"), std::string::npos);
  EXPECT_EQ(run.Out.find("\"enable_tutorial\" is missing"), std::string::npos);
}

// Sets a cell of a table file of a copied source (row 1-based, as the check reports it).
void SetCell(const fs::path& file, size_t row, const std::string& column, Json value) {
  Json table = Json::parse(test::ReadText(file));
  const auto& columns = table["columns"];
  // The column must exist. For an unknown name the index equals the number of columns, and the
  // assignment below would then append a cell to the row instead of changing one.
  const size_t c = std::find(columns.begin(), columns.end(), column) - columns.begin();
  // Rows are counted from 1 in the report and from 0 in the array, so row 3 is element 2.
  table["rows"][row - 1][c] = std::move(value);
  std::ofstream(file) << table.dump();
}

// Starts from the real prd content and spoils single cells, each with a value of the right type. A
// check of form alone would let them through, so the lines expected below come from the check of
// meaning.
TEST(Masterpack, CheckRunsTheGamesCheckOfMeaningWithWhereItIs) {
  TempDir dir("masterpack");
  const fs::path source = dir / "source";
  fs::create_directories(source);
  // Without the recursive option this copies just the files directly inside prd. It creates the
  // prd folder but not its parent, which is why source is created first.
  fs::copy(fs::path(ANTFEAST_SOURCE_DIR) / "content" / "master" / "prd", source / "prd");
  SetCell(source / "prd" / "stage_content.json", 1, "block_count", 100000);
  SetCell(source / "prd" / "stage_order.json", 2, "stage_id", 42);
  SetCell(source / "prd" / "upgrade_player_speed.json", 3, "speed", 1e6);
  SetCell(source / "prd" / "version_info.json", 1, "every_time_update", 3);
  Json stage = Json::parse(test::ReadText(source / "prd" / "stage.json"));
  // The columns stay as they are, so the table is well formed and its one problem is that it has
  // no rows.
  stage["rows"] = Json::array();
  std::ofstream(source / "prd" / "stage.json") << stage.dump();

  auto run = RunTool("masterpack", {"--check", "--source", source.string()});
  EXPECT_EQ(run.ExitCode, 1);
  const std::string prd = (source / "prd").string() + "/";
  const std::string expected[] = {
      prd +
          "stage_content.json: table \"stage_content\", row 1, column \"block_count\": the value 100000 is "
          "outside 1 to 2000",
      prd + "stage.json: table \"stage\": has 0 rows; the game needs at least 1",
      prd +
          "upgrade_player_speed.json: table \"upgrade_player_speed\", row 3, column \"speed\": the value "
          "1000000 is outside 0.1 to 10",
      prd +
          "version_info.json: table \"version_info\", row 1, column \"every_time_update\": the value 3 is "
          "outside 0 to 1",
  };
  // The whole report is added to the failure text, because a changed limit or wording is easiest
  // to see next to the line that was expected.
  for (const auto& line : expected)
    EXPECT_NE(run.Out.find(line), std::string::npos) << line << "\n" << run.Out;
  // With no stage left every stage order names a stage that is not there; row 2 names 42.
  EXPECT_NE(run.Out.find(prd + "stage_order.json: table \"stage_order\", row 2, column \"stage_id\": names "
                               "stage 42"),
            std::string::npos)
      << run.Out;

  // Packing stays a matter of form: the game itself refuses such a master when it downloads it.
  EXPECT_EQ(Pack(source, dir / "out").ExitCode, 0);
}

// Cuts a table that is otherwise real content to one row below its minimum. A missing row has no
// place of its own, so the problem is reported at the last row that is there, row 8.
TEST(Masterpack, CheckRefusesABoxTableOfEightRowsAtItsLastRow) {
  TempDir dir("masterpack");
  const fs::path source = dir / "source";
  fs::create_directories(source);
  fs::copy(fs::path(ANTFEAST_SOURCE_DIR) / "content" / "master" / "prd", source / "prd");
  Json boxes = Json::parse(test::ReadText(source / "prd" / "box_coin.json"));
  // The erase below starts at begin() + 8, which is a valid position only if there are at least 8
  // rows; with 9 or more it also really removes something.
  ASSERT_GE(boxes["rows"].size(), 9u);
  // Elements 0 to 7 remain, which the report counts as rows 1 to 8.
  boxes["rows"].erase(boxes["rows"].begin() + 8, boxes["rows"].end());
  std::ofstream(source / "prd" / "box_coin.json") << boxes.dump();

  auto run = RunTool("masterpack", {"--check", "--source", source.string()});
  EXPECT_EQ(run.ExitCode, 1);
  const std::string line = (source / "prd").string() +
                           "/box_coin.json: table \"box_coin\", row 8: has 8 rows; the game needs at least 9";
  EXPECT_NE(run.Out.find(line), std::string::npos) << run.Out;
}

TEST(Masterpack, TheShippedContentPassesTheCheck) {
  const fs::path content = fs::path(ANTFEAST_SOURCE_DIR) / "content" / "master";
  // A tree without the content is skipped and not failed. The test has to ask first, since the
  // tool is run on this folder directly.
  if (!fs::exists(content)) GTEST_SKIP() << "no master content in this tree";
  // No --env is given, so the check is run on the content folder as a whole. On failure the report
  // in Out says which file and cell to correct.
  auto run = RunTool("masterpack", {"--check", "--source", content.string()});
  EXPECT_EQ(run.ExitCode, 0) << run.Out;
}

}  // namespace
}  // namespace af
