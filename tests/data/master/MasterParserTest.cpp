// A master download is checked whole before anything is written.
#include "data/master/MasterParser.h"

#include <gtest/gtest.h>

namespace af {
namespace {

// Two tables in the form of a download: an object of column names, one of declarations, then the
// rows, matched by the keys a, b and c. The text has no outer braces, so it parses only inside
// Wrap. The version master test cuts and patches it by searching for exact pieces, so spacing and
// key order matter here.
constexpr const char* kVersionTables =
    R"("version_info":[{"a":"id","b":"min_version_android","c":"every_time_update"},)"
    R"({"a":"INTEGER PRIMARY KEY NOT NULL","b":"TEXT NOT NULL","c":"INTEGER NOT NULL"},)"
    R"({"a":1,"b":"1.0.0","c":false}],)"
    R"("released_master":[{"a":"id","b":"app_version","c":"android_master_version"},)"
    R"({"a":"INTEGER PRIMARY KEY NOT NULL","b":"TEXT NOT NULL","c":"INTEGER NOT NULL"},)"
    R"({"a":1,"b":"1.0.0","c":3}])";

// Game and version masters share this root. An empty argument gives {"gameMaster":{}}, a document
// without tables.
std::string Wrap(const std::string& tables) {
  return R"({"gameMaster":{)" + tables + "}}";
}

// The keys run z, a, m, so a parser that sorted object members would return keyword, number, id
// instead of id, keyword, number.
TEST(MasterParser, ReadsTablesInDocumentOrderAsColumnMajorTexts) {
  auto r = MasterParser::Parse(
      Wrap(R"("parameter":[{"z":"id","a":"keyword","m":"number"},)"
           R"({"z":"INTEGER PRIMARY KEY NOT NULL","a":"TEXT NOT NULL","m":"REAL NOT NULL"},)"
           R"({"z":1,"a":"speed","m":2.5},{"z":2,"a":"flag","m":1}],)"
           R"("ab_test":[{"a":"id","b":"keyword","c":"is_test"},)"
           R"({"a":"INTEGER PRIMARY KEY NOT NULL","b":"TEXT NOT NULL","c":"INTEGER NOT NULL"},)"
           R"({"a":1,"b":"x","c":true}],"word":[])"),
      MasterKind::Game);
  ASSERT_TRUE(r.Ok) << r.Error;
  // Asserted rather than expected, because the lines below index Tables[0] and Tables[1].
  ASSERT_EQ(r.Document.Tables.size(), 2u);  // the empty "word" array keeps the stored table
  const auto& p = r.Document.Tables[0];
  EXPECT_EQ(p.Name, "parameter");
  EXPECT_EQ(p.ColumnNames, (std::vector<std::string>{"id", "keyword", "number"}));
  EXPECT_EQ(RowCount(p), 2u);
  // The column comes first and the row second: FieldData[1] holds the keyword of both rows.
  EXPECT_EQ(p.FieldData[1], (std::vector<std::string>{"speed", "flag"}));
  // A whole number in a REAL column keeps its short text, "1" and not "1.0".
  EXPECT_EQ(p.FieldData[2], (std::vector<std::string>{"2.5", "1"}));
  // JSON true becomes the text True with a capital T, although the column is declared INTEGER.
  EXPECT_EQ(r.Document.Tables[1].FieldData[2][0], "True");
}

// Two header elements without rows still yield a table, unlike the empty array above, which yields
// none.
TEST(MasterParser, HeaderOnlyTableBecomesAnEmptyTable) {
  auto r = MasterParser::Parse(Wrap(R"("food":[{"a":"id","b":"name"},)"
                                    R"({"a":"INTEGER PRIMARY KEY NOT NULL","b":"TEXT NOT NULL"}])"),
                               MasterKind::Game);
  ASSERT_TRUE(r.Ok) << r.Error;
  ASSERT_EQ(r.Document.Tables.size(), 1u);
  EXPECT_EQ(RowCount(r.Document.Tables[0]), 0u);
}

TEST(MasterParser, RefusesEveryKindOfMalformedDownload) {
  // The header-only test accepts this same header, so the cases built on it are refused for what
  // is added to it or for the table's name.
  const std::string header =
      R"({"a":"id","b":"name"},{"a":"INTEGER PRIMARY KEY NOT NULL","b":"TEXT NOT NULL"})";
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty text", ""},
      {"not JSON", "{\"gameMaster\":"},
      {"not an object", "[1,2]"},
      {"no gameMaster", R"({"master":{}})"},
      {"table not an array", Wrap(R"("food":{})")},
      {"one header element", Wrap(R"("food":[{"a":"id"}])")},
      {"header widths differ",
       Wrap(R"("food":[{"a":"id","b":"name"},{"a":"INTEGER PRIMARY KEY NOT NULL"}])")},
      {"row wider than header", Wrap(R"("food":[)" + header + R"(,{"a":1,"b":"x","c":"y"}])")},
      {"row narrower than header", Wrap(R"("food":[)" + header + R"(,{"a":1}])")},
      {"unknown attribute",
       Wrap(R"("food":[{"a":"id","b":"name"},{"a":"INTEGER PRIMARY KEY NOT NULL","b":"TEXT"}])")},
      {"null value", Wrap(R"("food":[)" + header + R"(,{"a":1,"b":null}])")},
      {"nested value", Wrap(R"("food":[)" + header + R"(,{"a":1,"b":[1]}])")},
      {"text in an integer column", Wrap(R"("food":[)" + header + R"(,{"a":"one","b":"x"}])")},
      {"player table", Wrap(R"("player_info":[)" + header + R"(,{"a":1,"b":"x"}])")},
      {"engine table", Wrap(R"("sqlite_master":[)" + header + R"(,{"a":1,"b":"x"}])")},
      {"engine table in capitals", Wrap(R"("SQLITE_x":[)" + header + R"(,{"a":1,"b":"x"}])")},
      {"table twice", Wrap(R"("food":[)" + header + R"(],"food":[)" + header + "]")},
  };
  for (const auto& c : cases) {
    auto r = MasterParser::Parse(c.text, MasterKind::Game);
    // Expectations let the remaining cases run after a failure, and a refusal must also carry an
    // error text.
    EXPECT_FALSE(r.Ok) << c.what;
    EXPECT_FALSE(r.Error.empty()) << c.what;
  }
}

// The unchanged text has to parse first, otherwise the two refusals after it would prove nothing.
TEST(MasterParser, VersionMasterNeedsItsRowOneAndARelease) {
  EXPECT_TRUE(MasterParser::Parse(Wrap(kVersionTables), MasterKind::Version).Ok);
  std::string noRelease = kVersionTables;
  // Cutting at the comma before released_master leaves version_info complete and the JSON valid,
  // so only the absent table can cause the refusal.
  noRelease = noRelease.substr(0, noRelease.find(",\"released_master\""));
  EXPECT_FALSE(MasterParser::Parse(Wrap(noRelease), MasterKind::Version).Ok);
  std::string otherRow = kVersionTables;
  otherRow.replace(otherRow.find(R"({"a":1,"b":"1.0.0","c":false})"), 5, R"({"a":2)");
  EXPECT_FALSE(MasterParser::Parse(Wrap(otherRow), MasterKind::Version).Ok);
  // The game master carries no version tables and needs none.
  EXPECT_TRUE(MasterParser::Parse(Wrap(""), MasterKind::Game).Ok);
}

}  // namespace
}  // namespace af
