// The check of a master's meaning: the committed masters pass, and each kind of meaningless master
// (too many blocks, empty or missing tables, references to nothing, numbers out of range, repeated
// ids, tables the game does not know) is refused with its table, row and column.
#include "data/master/MasterMeaning.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "data/records/RecordRegistry.h"

namespace af {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// One environment of the readable source: table name to {"columns": [...], "rows": [[...], ...]}.
using Source = std::map<std::string, Json>;

// Reads every JSON file of the environment from the source tree, so the test needs the checkout it
// was built from. Directory order is unspecified, but the map sorts by table name, so the
// documents built from it come out the same on each run.
Source LoadEnvironment(const std::string& env) {
  Source source;
  for (const auto& entry :
       fs::directory_iterator(fs::path(ANTFEAST_SOURCE_DIR) / "content" / "master" / env)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    Json table = Json::parse(text.str());
    // The key is the name inside the file, not the file name. It is taken as a copy because the
    // table is moved away on the next line.
    const std::string name = table["table"].get<std::string>();
    source[name] = std::move(table);
  }
  return source;
}

// Gives the SQL declaration of a column from the kind of the registered record field. A table or
// column that the registry does not know falls through to INTEGER NOT NULL, so a document with an
// unknown table can still be built and reach the check.
std::string Attribute(std::string_view table, const std::string& column) {
  if (column == "id") return "INTEGER PRIMARY KEY NOT NULL";
  if (const RecordInfo* info = FindRecordInfo(table))
    for (const auto& f : info->Fields)
      if (f.Column == column)
        return f.Kind == FieldKind::Float32 ? "REAL NOT NULL"
               : f.Kind == FieldKind::Text  ? "TEXT NOT NULL"
                                            : "INTEGER NOT NULL";
  return "INTEGER NOT NULL";
}

// The master text as the packer writes it, parsed the way the game parses a download.
MasterDocument Document(const Source& source, MasterKind kind) {
  Json master = Json::object();
  for (const auto& [name, table] : source) {
    const RecordInfo* info = FindRecordInfo(name);
    // An unregistered table has no info and so counts as a game table. That is how the "monsters"
    // case below gets into the game document.
    const bool version = info && info->InVersionMaster;
    if (version != (kind == MasterKind::Version)) continue;
    Json array = Json::array();
    // Each table becomes one array whose first two elements are objects mapping every column to
    // its name and to its declaration. The data rows follow, so row 1 sits at index 2.
    Json names = Json::object(), attributes = Json::object();
    for (const auto& column : table["columns"]) {
      names[column.get<std::string>()] = column;
      attributes[column.get<std::string>()] = Attribute(name, column.get<std::string>());
    }
    array.push_back(names);
    array.push_back(attributes);
    for (const auto& row : table["rows"]) {
      Json object = Json::object();
      // Cells are matched to columns by position, so a row in the source must list its values in
      // the order of "columns". The ordered JSON type keeps that order in the text.
      for (size_t c = 0; c < row.size(); ++c) object[table["columns"][c].get<std::string>()] = row[c];
      array.push_back(object);
    }
    master[name] = std::move(array);
  }
  Json doc = {{"gameMaster", master}};
  MasterParseResult parsed = MasterParser::Parse(doc.dump(), kind);
  // EXPECT is used because ASSERT can only return from a void function. After a failed parse the
  // caller still gets the document, with the parser's error on record.
  EXPECT_TRUE(parsed.Ok) << parsed.Error;
  return parsed.Document;
}

// Sets the cell at a 1-based row of a table.
void Set(Source& s, const std::string& table, size_t row, const std::string& column, Json value) {
  Json& t = s.at(table);
  size_t c = 0;
  while (t["columns"][c] != column) ++c;
  t["rows"][row - 1][c] = std::move(value);
}

// The 1-based row of a keyword in a keyword table.
size_t KeywordRow(const Source& s, const std::string& table, const std::string& keyword) {
  const Json& rows = s.at(table)["rows"];
  for (size_t r = 0; r < rows.size(); ++r)
    if (rows[r][1] == keyword) return r + 1;
  ADD_FAILURE() << keyword;
  return 0;
}

// One single problem must match the table, row and column exactly and contain the words. Other
// problems in the list do not matter, because one bad cell can cause several: giving food 2 the id
// 1 also takes the id 2 away from whatever refers to it.
bool Has(const std::vector<MasterProblem>& problems, const std::string& table, int row,
         const std::string& column, const std::string& words) {
  for (const auto& p : problems)
    if (p.Table == table && p.Row == row && p.Column == column && p.Message.find(words) != std::string::npos)
      return true;
  return false;
}

// Goes into the failure messages, so that a missed expectation shows what the check did report.
std::string Listed(const std::vector<MasterProblem>& problems) {
  std::string out;
  for (const auto& p : problems) out += FormatMasterProblem(p) + "\n";
  return out;
}

TEST(MasterMeaning, TheCommittedMastersPass) {
  for (const char* env : {"prd", "dev", "testA"}) {
    const Source source = LoadEnvironment(env);
    // Each environment is checked as two documents, since Document keeps only the tables that
    // belong to the asked kind.
    for (MasterKind kind : {MasterKind::Version, MasterKind::Game}) {
      const auto problems = MasterMeaning::Check(Document(source, kind), kind);
      EXPECT_TRUE(problems.empty()) << env << ":\n" << Listed(problems);
    }
  }
}

TEST(MasterMeaning, RefusesEachKindOfMeaninglessMasterWithWhereItIs) {
  // One broken master: the change is applied to a fresh copy of the prd source, and the other
  // fields say where the check must report it and in which words.
  struct Case {
    const char* what;
    std::function<void(Source&)> change;
    std::string table;
    // Counts from 1. Row 0 stands for a problem of the whole table, such as a missing table or a
    // sum over several rows, and goes with an empty column where no column is to blame.
    int row;
    std::string column;
    std::string words;
  };
  // The rows name positions in the prd master, so reordering or extending those tables can call
  // for new numbers here. Erasing counts from 0: erase(4) on upgrade_ant_scale removes the fifth
  // level, hence "missing 5". A fall in the thresholds is reported on the column before it, so
  // lowering ant_power3 is expected at ant_power2.
  const Case cases[] = {
      {"a food with 100000 blocks", [](Source& s) { Set(s, "stage_content", 1, "block_count", 100000); },
       "stage_content", 1, "block_count", "outside 1 to 2000"},
      {"a food with 2e9 blocks", [](Source& s) { Set(s, "stage_content", 3, "block_count", 2000000000); },
       "stage_content", 3, "block_count", "outside"},
      {"a stage of too many blocks in all",
       [](Source& s) {
         // 1000 is within the 1 to 2000 allowed for one row, so only the total is wrong: 7 rows of
         // 1000 make 7000, over the 5000 allowed for a stage. The sum belongs to no single row, so
         // row 0 is expected.
         for (size_t r = 1; r <= 7; ++r) Set(s, "stage_content", r, "block_count", 1000);
       },
       "stage_content", 0, "block_count", "stage 1 yields 7000 blocks; at most 5000"},
      {"a negative block count", [](Source& s) { Set(s, "stage_content", 2, "block_count", -3); },
       "stage_content", 2, "block_count", "outside"},
      {"no stage rows", [](Source& s) { s.at("stage")["rows"] = Json::array(); }, "stage", 0, "",
       "has 0 rows"},
      {"no parameter rows", [](Source& s) { s.at("parameter")["rows"] = Json::array(); }, "parameter", 0, "",
       "has 0 rows"},
      {"no stage table", [](Source& s) { s.erase("stage"); }, "stage", 0, "", "is missing"},
      {"eight boxes", [](Source& s) { s.at("box_coin")["rows"].erase(8); }, "box_coin", 8, "", "at least 9"},
      {"a stage order of a missing stage", [](Source& s) { Set(s, "stage_order", 2, "stage_id", 42); },
       "stage_order", 2, "stage_id", "names stage 42"},
      {"content of a missing block", [](Source& s) { Set(s, "stage_content", 4, "block_id", 99); },
       "stage_content", 4, "block_id", "names block 99"},
      {"content of a missing food", [](Source& s) { Set(s, "stage_content", 5, "food_id", 77); },
       "stage_content", 5, "food_id", "names food 77"},
      {"content of a missing stage", [](Source& s) { Set(s, "stage_content", 5, "stage_id", 77); },
       "stage_content", 5, "stage_id", "names stage 77"},
      {"a stage on a missing field", [](Source& s) { Set(s, "stage", 3, "field_id", 9); }, "stage", 3,
       "field_id", "names field 9"},
      {"a stage on a missing background", [](Source& s) { Set(s, "stage", 3, "bg_id", 9); }, "stage", 3,
       "bg_id", "names bg 9"},
      {"a missing trolley", [](Source& s) { Set(s, "stage", 4, "trolley_ids", "1,7"); }, "stage", 4,
       "trolley_ids", "names trolley \"7\""},
      {"a trolley id that is no whole number", [](Source& s) { Set(s, "stage", 5, "trolley_ids", "1,1e0"); },
       "stage", 5, "trolley_ids", "names trolley \"1e0\""},
      {"trolley ids that are no ids", [](Source& s) { Set(s, "stage", 4, "trolley_ids", "1;2"); }, "stage", 4,
       "trolley_ids", "names trolley"},
      {"a drop of a missing stage order", [](Source& s) { Set(s, "drop_reward_item", 3, "stage_order", 50); },
       "drop_reward_item", 3, "stage_order", "names stage_order 50"},
      {"a drop of a missing item", [](Source& s) { Set(s, "drop_reward_item", 3, "reward_item_id", 5); },
       "drop_reward_item", 3, "reward_item_id", "names reward_item 5"},
      {"a formation of a missing level",
       [](Source& s) { Set(s, "ant_formation", 10, "upgrade_ant_number_id", 21); }, "ant_formation", 10,
       "upgrade_ant_number_id", "names upgrade_ant_number 21"},
      {"a stage without foods",
       [](Source& s) {
         // The new row is the ninth and has the id 9, which no stage_content row names. The
         // problem is therefore expected on the stage itself and not on its content.
         s.at("stage")["rows"].push_back(Json::array({9, 1, 1, ""}));
       },
       "stage", 9, "id", "has no food"},
      {"a scale of 1e300", [](Source& s) { Set(s, "stage_content", 6, "scale_x", 1e300); }, "stage_content",
       6, "scale_x", "does not fit a float"},
      {"a scale of 0", [](Source& s) { Set(s, "stage_content", 6, "scale_y", 0); }, "stage_content", 6,
       "scale_y", "outside 0.01 to 10"},
      {"a position far off the field", [](Source& s) { Set(s, "stage_content", 1, "pos_z", 5000); },
       "stage_content", 1, "pos_z", "outside"},
      {"a huge move speed",
       [](Source& s) {
         // The row to change is found by keyword, but the expected row 4 is fixed, so moving this
         // parameter in the master means changing the number below. The message prints 1e6 as
         // 1000000.
         Set(s, "parameter", KeywordRow(s, "parameter", "default_player_move_speed"), "number", 1e6);
       },
       "parameter", 4, "number", "\"default_player_move_speed\": the value 1000000 is outside 0.1 to 50"},
      {"a huge speed level", [](Source& s) { Set(s, "upgrade_player_speed", 2, "speed", 5000); },
       "upgrade_player_speed", 2, "speed", "outside 0.1 to 10"},
      {"a negative capacity", [](Source& s) { Set(s, "upgrade_player_capacity", 3, "capacity_count", -20); },
       "upgrade_player_capacity", 3, "capacity_count", "outside"},
      {"a negative price", [](Source& s) { Set(s, "upgrade_ant_number", 1, "coin", -50); },
       "upgrade_ant_number", 1, "coin", "outside 0 to"},
      {"a negative skin price", [](Source& s) { Set(s, "skin", 14, "coin", -1); }, "skin", 14, "coin",
       "outside"},
      {"a thresholds that fall", [](Source& s) { Set(s, "stage_content", 2, "ant_power3", 0.5); },
       "stage_content", 2, "ant_power2", "do not rise"},
      {"an interstitial every frame", [](Source& s) { Set(s, "stage_order", 1, "ingame_ads_interval", 0); },
       "stage_order", 1, "ingame_ads_interval", "outside 1 to"},
      {"a repeated id", [](Source& s) { Set(s, "food", 2, "id", 1); }, "food", 2, "id",
       "the id 1 is also used by row 1"},
      {"an id of 0", [](Source& s) { Set(s, "bg", 2, "id", 0); }, "bg", 2, "id", "not 1 or more"},
      {"a gap in the levels", [](Source& s) { s.at("upgrade_ant_scale")["rows"].erase(4); },
       "upgrade_ant_scale", 0, "id", "missing 5"},
      {"a repeated keyword", [](Source& s) { Set(s, "parameter", 2, "keyword", "default_skin_id"); },
       "parameter", 2, "keyword", "also used by row 1"},
      {"a divisor of 0",
       [](Source& s) {
         // Here the words are just the keyword, so the case holds whatever range the message
         // gives.
         Set(s, "parameter", KeywordRow(s, "parameter", "interval_tenjin_clear_event"), "number", 0);
       },
       "parameter", 19, "number", "interval_tenjin_clear_event"},
      {"a missing required keyword",
       [](Source& s) {
         // KeywordRow counts from 1 and erase from 0, hence the minus one. Once the row is gone
         // there is no row left to point at, so the problem is expected at row 0 of the keyword
         // column.
         s.at("parameter")["rows"].erase(KeywordRow(s, "parameter", "exchange_block_one_frame") - 1);
       },
       "parameter", 0, "keyword", "\"exchange_block_one_frame\" is missing"},
      {"a default skin that does not exist",
       [](Source& s) { Set(s, "parameter", KeywordRow(s, "parameter", "default_skin_id"), "number", 40); },
       "parameter", 1, "number", "names skin 40"},
      {"a food name that is no resource", [](Source& s) { Set(s, "food", 3, "name", "../Apple"); }, "food", 3,
       "name", "not a resource name"},
      {"an unknown table",
       [](Source& s) {
         // The added table has a valid shape, an id column and one row, so that it parses and its
         // refusal comes from the check of the meaning.
         s["monsters"] = Json{{"table", "monsters"}, {"columns", {"id"}}, {"rows", {{1}}}};
       },
       "monsters", 0, "", "is not a table of the game"},
      {"a value wider than 32 bits", [](Source& s) { Set(s, "push", 1, "time", 5000000000LL); }, "push", 1,
       "time", "does not fit a 32-bit integer"},
  };
  const Source prd = LoadEnvironment("prd");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The copy is deep, so no case sees the change of an earlier one and their order does not
    // matter.
    Source changed = prd;
    c.change(changed);
    // Only the game document is built, so a case has to change a game table; a change to a version
    // table would be filtered out before the check.
    const auto problems = MasterMeaning::Check(Document(changed, MasterKind::Game), MasterKind::Game);
    EXPECT_TRUE(Has(problems, c.table, c.row, c.column, c.words)) << Listed(problems);
  }
}

TEST(MasterMeaning, TheVersionMasterHoldsOnlyItsTablesWithMeaningfulValues) {
  Source version = LoadEnvironment("prd");
  // Both bad values go into one document, which also shows that the check does not stop at its
  // first problem.
  Set(version, "version_info", 1, "every_time_update", 7);
  Set(version, "released_master", 2, "android_master_version", -1);
  auto problems = MasterMeaning::Check(Document(version, MasterKind::Version), MasterKind::Version);
  EXPECT_TRUE(Has(problems, "version_info", 1, "every_time_update", "outside 0 to 1")) << Listed(problems);
  EXPECT_TRUE(Has(problems, "released_master", 2, "android_master_version", "outside")) << Listed(problems);

  // A game table in the version master would be written without its own master's checks.
  MasterDocument doc = Document(LoadEnvironment("prd"), MasterKind::Version);
  // The table is added after parsing because Document would filter it out of a version source.
  // Whichever game table comes first will do, as the expectation below takes its name from the
  // document.
  doc.Tables.push_back(Document(LoadEnvironment("prd"), MasterKind::Game).Tables.front());
  problems = MasterMeaning::Check(doc, MasterKind::Version);
  EXPECT_TRUE(Has(problems, doc.Tables.back().Name, 0, "", "belongs to the other master download"))
      << Listed(problems);
}

TEST(MasterMeaning, AColumnMissingOrOfTheWrongFormIsReportedAndItsTableNotReadFurther) {
  // The parsed document is edited instead of the source, because Attribute derives each
  // declaration from the registry and so could not produce a wrong one for a known column.
  MasterDocument doc = Document(LoadEnvironment("prd"), MasterKind::Game);
  for (auto& t : doc.Tables) {
    if (t.Name == "food") {
      // The last column of food is "name", the one expected as missing below. Names, declarations
      // and data are shortened together so that the lists still match in length and only the
      // absent column is left to report.
      t.ColumnNames.pop_back();
      t.ColumnAttributes.pop_back();
      t.FieldData.pop_back();
    }
    // Index 1 is the color column, which needs TEXT; only its declaration changes, while the data
    // stay as they were.
    if (t.Name == "block") t.ColumnAttributes[1] = "REAL NOT NULL";
  }
  const auto problems = MasterMeaning::Check(doc, MasterKind::Game);
  // Both problems concern a column as a whole, so they are expected at row 0.
  EXPECT_TRUE(Has(problems, "food", 0, "name", "is missing")) << Listed(problems);
  EXPECT_TRUE(Has(problems, "block", 0, "color", "the table needs \"TEXT NOT NULL\"")) << Listed(problems);
  // References into a broken table are not judged against it.
  for (const auto& p : problems) EXPECT_NE(p.Column, "food_id") << FormatMasterProblem(p);
}

}  // namespace
}  // namespace af
