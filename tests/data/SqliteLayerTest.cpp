// The access layer over the one keyed connection: the file format, the open errors, quoting and
// binding, the binder forms, transactions, migration by trailing columns and the master-table
// replacement.
#include <gtest/gtest.h>
#include <stdio.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/RawSqlCipher.h"
#include "data/StoreTestSupport.h"
#include "data/sqlite/BaseDAO.h"
#include "data/sqlite/DataTable.h"
#include "platform/storage/SqlCipherDatabase.h"

namespace af {
namespace {

using namespace store_test;
using Db = SqlCipherDatabase;
using Strings = std::vector<std::string>;

class SqliteLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(db.Open(File(), kFastKey), Db::kOk) << db.ErrorMessage();
    dao.SetDatabase(&db);
  }
  std::filesystem::path File() const { return dir.Path() / "tmp.png"; }
  BaseDAO& Table(std::string_view name) {
    dao.TableName = name;
    return dao;
  }
  // A table of the three binder forms with an integer key, made through the layer.
  void MakeItems() {
    ASSERT_EQ(
        Table("items").CreateTable({"INTEGER PRIMARY KEY NOT NULL", "INTEGER NOT NULL", "TEXT NOT NULL"},
                                   {"id", "count", "name"}),
        0);
  }

  TempDir dir;
  Db db;
  BaseDAO dao;
};

// The stored file is a standard encrypted database: nothing of it is readable without the key, and the
// engine's own C API reads it with the library's defaults and the key text as it is.
TEST(SqlCipherFile, IsEncryptedAndOpensWithTheLibraryDefaultsAndTheKeyText) {
  TempDir dir;
  const auto file = dir.Path() / "tmp.png";
  {
    Db db;
    ASSERT_EQ(db.Open(file, kPassphraseKey), Db::kOk);
    ASSERT_EQ(db.Exec("CREATE TABLE t (id INTEGER PRIMARY KEY NOT NULL, word TEXT NOT NULL);"
                      "INSERT INTO t VALUES (1, 'hidden-word');"),
              Db::kOk);
  }
  const std::string bytes = ReadBytes(file);
  EXPECT_EQ(bytes.find("SQLite format 3"), std::string::npos);
  EXPECT_EQ(bytes.find("hidden-word"), std::string::npos);

  RawSqlCipher raw(file, kPassphraseKey);
  EXPECT_EQ(raw.Scalar("SELECT word FROM t WHERE id = 1;"), "hidden-word");
  EXPECT_EQ(raw.Scalar("PRAGMA integrity_check;"), "ok");
}

// People inspect a player's database with the sqlcipher tool; it must open the file as it is.
TEST(SqlCipherFile, OpensInTheSqlcipherTool) {
  if (std::system("command -v sqlcipher > /dev/null 2>&1") != 0) GTEST_SKIP() << "no sqlcipher tool here";
  TempDir dir;
  const auto file = dir.Path() / "tmp.png";
  {
    Db db;
    ASSERT_EQ(db.Open(file, kPassphraseKey), Db::kOk);
    ASSERT_EQ(db.Exec("CREATE TABLE t (id INTEGER PRIMARY KEY NOT NULL); INSERT INTO t VALUES (42);"),
              Db::kOk);
  }
  const std::string command = "printf \"PRAGMA key='" + std::string(kPassphraseKey) +
                              "';\\nSELECT id FROM t;\\nPRAGMA integrity_check;\\n\" | sqlcipher " +
                              file.string() + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
  pclose(pipe);
  EXPECT_EQ(output, "42\nok\n");
}

// A wrong key, a file that is no database and a missing directory each fail with their own code, and a
// failed open writes nothing: the player's file stays byte for byte as it was.
TEST(SqlCipherFile, FailedOpensAreToldApartAndLeaveTheFileAlone) {
  TempDir dir;
  const auto file = dir.Path() / "tmp.png";
  {
    Db db;
    ASSERT_EQ(db.Open(file, kFastKey), Db::kOk);
    ASSERT_EQ(db.Exec("CREATE TABLE t (id INTEGER);"), Db::kOk);
  }
  const std::string before = ReadBytes(file);

  Db db;
  EXPECT_EQ(db.Open(file, "x'00112233445566778899AABBCCDDEEFF00112233445566778899AABBCCDDEEFF'"),
            Db::kNotADatabase);
  EXPECT_FALSE(db.IsOpen());
  EXPECT_EQ(db.Open(file, ""), Db::kMisuse);
  EXPECT_EQ(db.Open(dir.Path() / "missing" / "tmp.png", kFastKey), Db::kCantOpen);
  EXPECT_EQ(ReadBytes(file), before);

  const auto garbage = dir.Path() / "garbage.png";
  WriteBytes(garbage, std::string(4096, 'g'));
  EXPECT_EQ(db.Open(garbage, kFastKey), Db::kNotADatabase);
  EXPECT_EQ(ReadBytes(garbage), std::string(4096, 'g'));
}

TEST(SqlCipherFile, UsesWriteAheadLoggingAndTellsItsKey) {
  TempDir dir;
  Db db;
  ASSERT_EQ(db.Open(dir.Path() / "tmp.png", kFastKey), Db::kOk);
  EXPECT_EQ(db.JournalModeName(), "wal");
  EXPECT_TRUE(db.IsOpenWith(dir.Path() / "tmp.png", kFastKey));
  EXPECT_FALSE(db.IsOpenWith(dir.Path() / "tmp.png", kPassphraseKey));
  EXPECT_FALSE(db.IsOpenWith(dir.Path() / "other.png", kFastKey));
  db.Close();
  EXPECT_FALSE(db.IsOpenWith(dir.Path() / "tmp.png", kFastKey));
}

TEST(DataTable, AddRowNeedsOneValuePerColumn) {
  DataTable table;
  table.Columns = {"id", "name"};
  table.AddRow({int64_t{1}, std::string("a")});
  EXPECT_EQ(std::get<int64_t>(table[0]["id"]), 1);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(table[0]["missing"]));
  try {
    table.AddRow({int64_t{2}});
    FAIL() << "a short row was added";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "The number of values in the row must match the number of column");
  }
  EXPECT_EQ(table.Rows.size(), 1u);
}

TEST(SqlIdentifiers, AreQuotedWithEmbeddedQuotesDoubled) {
  EXPECT_EQ(AbstructDAO::QuoteIdentifier("player_info"), "\"player_info\"");
  EXPECT_EQ(AbstructDAO::QuoteIdentifier("a\"b"), "\"a\"\"b\"");
  EXPECT_EQ(AbstructDAO::QuoteIdentifier(""), "\"\"");
}

TEST(SqlAttributes, OnlyTheKnownFormsAreDeclared) {
  struct Case {
    const char* attribute;
    bool binder;
    bool declarable;
  };
  const Case cases[] = {
      {"INTEGER PRIMARY KEY NOT NULL", true, true},
      {"INTEGER NOT NULL", true, true},
      {"TEXT NOT NULL", true, true},
      {"REAL NOT NULL", true, true},
      {"integer not null", false, false},
      {"TEXT", false, false},
      {"INTEGER NOT NULL DEFAULT 0", false, true},
      {"REAL NOT NULL DEFAULT 1", false, true},
      {"REAL NOT NULL DEFAULT -0.5", false, true},
      {"TEXT NOT NULL DEFAULT Player", false, true},
      {"TEXT NOT NULL DEFAULT '0.0.0'", false, true},
      {"TEXT NOT NULL DEFAULT 'it''s'", false, true},
      {"INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL DEFAULT 0", false, true},
      {"TEXT NOT NULL DEFAULT 'a'); DROP TABLE t; --'", false, false},
      {"INTEGER NOT NULL DEFAULT 0); DROP TABLE t; --", false, false},
      {"TEXT NOT NULL DEFAULT ", false, false},
      {"BLOB NOT NULL DEFAULT 0", false, false},
      {" NOT NULL DEFAULT 0", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AbstructDAO::IsBinderAttribute(c.attribute), c.binder) << c.attribute;
    EXPECT_EQ(AbstructDAO::IsDeclarableAttribute(c.attribute), c.declarable) << c.attribute;
  }
}

TEST(SqlTableNames, MasterDownloadsMayNotNamePlayerOrEngineTables) {
  const std::pair<const char*, bool> cases[] = {
      {"parameter", true},
      {"stage", true},
      {"a table nobody reads", true},
      {"player_info", false},
      {"player_analytics", false},
      {"player_skin", false},
      {"player_release_action", false},
      {"player_reward_item", false},
      {"PLAYER_INFO", false},
      {"sqlite_master", false},
      {"SQLITE_sequence", false},
      {"", false},
  };
  for (const auto& [name, writable] : cases) {
    EXPECT_EQ(BaseDAO::IsWritableMasterTableName(name), writable) << name;
  }
}

TEST_F(SqliteLayer, MissingTableReadsAsEmptyWithAFailureCode) {
  const DataTable all = Table("nothing_here").GetAllData();
  EXPECT_TRUE(all.Columns.empty());
  EXPECT_TRUE(all.Rows.empty());
  EXPECT_NE(all.ResultCode, 0);
  EXPECT_EQ(Table("nothing_here").IsExistTable(), 0);

  MakeItems();
  const DataTable none = Table("items").GetAllData();
  EXPECT_EQ(none.ResultCode, 0);
  EXPECT_EQ(none.Columns, (Strings{"id", "count", "name"}));
  EXPECT_TRUE(none.Rows.empty());
  EXPECT_EQ(Table("items").IsExistTable(), 1);
}

// Integers are read at their full width: a time stamp beyond 32 bits comes back as it was written.
TEST_F(SqliteLayer, IntegersKeepAllSixtyFourBits) {
  MakeItems();
  ASSERT_EQ(Table("items").InsertData({"INTEGER PRIMARY KEY NOT NULL", "INTEGER NOT NULL", "TEXT NOT NULL"},
                                      {"id", "count", "name"},
                                      {{"1", "2"}, {"5000000000", "-9223372036854775808"}, {"a", "b"}}),
            0);
  const DataTable all = Table("items").GetAllData();
  ASSERT_EQ(all.Rows.size(), 2u);
  EXPECT_EQ(std::get<int64_t>(all[0]["count"]), 5'000'000'000);
  EXPECT_EQ(std::get<int64_t>(all[1]["count"]), INT64_MIN);
}

// The binder: "True"/"False" become 1/0 in integer columns, texts stay texts, reals are parsed in the
// invariant form, and any other attribute binds null.
TEST_F(SqliteLayer, BinderStoresEachFormByItsAttribute) {
  ASSERT_EQ(
      db.Exec(
          "CREATE TABLE mixed (id INTEGER PRIMARY KEY NOT NULL, flag INTEGER NOT NULL, word TEXT NOT NULL,"
          " ratio REAL NOT NULL, loose TEXT);"),
      Db::kOk);
  ASSERT_EQ(
      Table("mixed").InsertData(
          {"INTEGER PRIMARY KEY NOT NULL", "INTEGER NOT NULL", "TEXT NOT NULL", "REAL NOT NULL", "TEXT"},
          {"id", "flag", "word", "ratio", "loose"},
          {{"1", "2"}, {"True", "False"}, {"ant's", "12"}, {"0.25", "1e3"}, {"x", "y"}}),
      0);
  const DataTable all = Table("mixed").ExecuteQuery(
      "SELECT flag, typeof(flag) AS ft, word, typeof(word) AS wt, ratio, loose FROM mixed ORDER BY id;");
  ASSERT_EQ(all.Rows.size(), 2u);
  EXPECT_EQ(std::get<int64_t>(all[0]["flag"]), 1);
  EXPECT_EQ(std::get<int64_t>(all[1]["flag"]), 0);
  EXPECT_EQ(std::get<std::string>(all[0]["ft"]), "integer");
  EXPECT_EQ(std::get<std::string>(all[0]["word"]), "ant's");
  EXPECT_EQ(std::get<std::string>(all[1]["wt"]), "text");
  EXPECT_DOUBLE_EQ(std::get<double>(all[0]["ratio"]), 0.25);
  EXPECT_DOUBLE_EQ(std::get<double>(all[1]["ratio"]), 1000.0);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(all[0]["loose"]));
}

// All rows of one write or none: a bad value in the last row leaves the table as it was, and the
// connection is left with no transaction open, so the next write works.
TEST_F(SqliteLayer, InsertDataIsAllOrNothing) {
  MakeItems();
  const Strings attributes = {"INTEGER PRIMARY KEY NOT NULL", "INTEGER NOT NULL", "TEXT NOT NULL"};
  const Strings names = {"id", "count", "name"};
  ASSERT_EQ(Table("items").InsertData(attributes, names, {{"1"}, {"10"}, {"kept"}}), 0);

  struct Case {
    const char* what;
    std::vector<Strings> fieldData;
  };
  const Case bad[] = {
      {"not an integer", {{"2", "3"}, {"20", "lots"}, {"b", "c"}}},
      {"a real in an integer column", {{"2", "3"}, {"20", "1.5"}, {"b", "c"}}},
      {"columns of different lengths", {{"2", "3"}, {"20"}, {"b", "c"}}},
      {"more columns than names", {{"2"}, {"20"}, {"b"}, {"extra"}}},
      {"a replaced row, then a bad one", {{"1", "3"}, {"99", "x"}, {"overwritten", "c"}}},
  };
  for (const auto& c : bad) {
    EXPECT_NE(Table("items").InsertData(attributes, names, c.fieldData), 0) << c.what;
    EXPECT_FALSE(db.InTransaction()) << c.what;
    const DataTable all = Table("items").GetAllData();
    ASSERT_EQ(all.Rows.size(), 1u) << c.what;
    EXPECT_EQ(std::get<std::string>(all[0]["name"]), "kept") << c.what;
  }
  EXPECT_EQ(Table("items").InsertData(attributes, names, {{"1", "2"}, {"11", "20"}, {"replaced", "b"}}), 0);
  const DataTable all = Table("items").GetAllData();
  ASSERT_EQ(all.Rows.size(), 2u);
  EXPECT_EQ(std::get<std::string>(all[0]["name"]), "replaced");
}

// Values never become SQL: a hostile id, name or value is data, stored and compared as it is.
TEST_F(SqliteLayer, ValuesAndNamesAreNeverSql) {
  MakeItems();
  ASSERT_EQ(Table("items").InsertData({"INTEGER PRIMARY KEY NOT NULL", "INTEGER NOT NULL", "TEXT NOT NULL"},
                                      {"id", "count", "name"},
                                      {{"1", "2"}, {"1", "2"}, {"'; DROP TABLE items; --", "O'Brien"}}),
            0);
  EXPECT_TRUE(Table("items").GetDataById("1 OR 1=1").Rows.empty());
  EXPECT_EQ(Table("items").GetDataById("2").Rows.size(), 1u);

  ASSERT_EQ(Table("items").UpdateBySentence({{"name", DataValue{std::string("x\"); DROP TABLE items; --")}}},
                                            AbstructDAO::ColumnValue{"id", DataValue{int64_t{2}}}),
            0);
  EXPECT_EQ(std::get<std::string>(Table("items").GetDataById("2")[0]["name"]), "x\"); DROP TABLE items; --");
  EXPECT_EQ(std::get<std::string>(Table("items").GetDataById("1")[0]["name"]), "'; DROP TABLE items; --");

  // A table name with quotes and SQL in it is one table of that name, nothing more.
  const std::string hostile = "evil\"; DROP TABLE items; --";
  EXPECT_EQ(Table(hostile).CreateTable({"INTEGER PRIMARY KEY NOT NULL"}, {"id"}), 0);
  EXPECT_EQ(Table(hostile).IsExistTable(), 1);
  EXPECT_EQ(Table(hostile).CountAllData(), 0);
  EXPECT_TRUE(Table(hostile).DropTable());
  EXPECT_EQ(Table("items").CountAllData(), 2);
}

// An unknown attribute or a list that does not describe a table creates nothing.
TEST_F(SqliteLayer, CreateTableRefusesUnknownDeclarations) {
  struct Case {
    const char* what;
    Strings attributes;
    Strings names;
  };
  const Case cases[] = {
      {"an attribute with SQL in it",
       {"INTEGER PRIMARY KEY NOT NULL", "INTEGER); DROP TABLE x; --"},
       {"id", "a"}},
      {"a lower-case form", {"integer primary key not null"}, {"id"}},
      {"lists of different lengths", {"INTEGER PRIMARY KEY NOT NULL"}, {"id", "a"}},
      {"an empty name", {"INTEGER PRIMARY KEY NOT NULL", "INTEGER NOT NULL"}, {"id", ""}},
      {"no columns", {}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_NE(Table("refused").CreateTable(c.attributes, c.names), 0) << c.what;
    EXPECT_EQ(Table("refused").IsExistTable(), 0) << c.what;
  }
}

// A longer column list adds exactly the missing trailing columns, with their defaults on the stored
// rows; the same list changes nothing; a shorter one removes nothing.
TEST_F(SqliteLayer, CreateTableMigratesByAppendingColumns) {
  const Strings attributes = {"INTEGER PRIMARY KEY NOT NULL", "INTEGER NOT NULL DEFAULT 0",
                              "TEXT NOT NULL DEFAULT prd", "REAL NOT NULL DEFAULT 1"};
  const Strings names = {"id", "coin", "env", "volume"};
  ASSERT_EQ(Table("grows").CreateTable({attributes[0], attributes[1]}, {names[0], names[1]}), 0);
  ASSERT_EQ(db.Exec("INSERT INTO grows (id, coin) VALUES (1, 7);"), Db::kOk);

  ASSERT_EQ(Table("grows").CreateTable(attributes, names), 0);
  EXPECT_EQ(ColumnsOf(dao, "grows"), names);
  const DataTable row = Table("grows").GetDataById("1");
  ASSERT_EQ(row.Rows.size(), 1u);
  EXPECT_EQ(std::get<int64_t>(row[0]["coin"]), 7);
  EXPECT_EQ(std::get<std::string>(row[0]["env"]), "prd");
  EXPECT_DOUBLE_EQ(std::get<double>(row[0]["volume"]), 1.0);

  EXPECT_EQ(Table("grows").CreateTable(attributes, names), 0);
  EXPECT_FALSE(Table("grows").IsLackingForColumns(attributes, names));
  EXPECT_EQ(Table("grows").CreateTable({attributes[0]}, {names[0]}), 0);
  EXPECT_EQ(ColumnsOf(dao, "grows"), names);
}

// A migration that cannot add all its columns adds none of them.
TEST_F(SqliteLayer, AFailedMigrationLeavesTheOldShape) {
  ASSERT_EQ(Table("grows").CreateTable({"INTEGER PRIMARY KEY NOT NULL"}, {"id"}), 0);
  ASSERT_EQ(db.Exec("INSERT INTO grows (id) VALUES (1);"), Db::kOk);
  // A NOT NULL column without a default cannot be added to a table that has rows.
  EXPECT_NE(Table("grows").CreateTable(
                {"INTEGER PRIMARY KEY NOT NULL", "INTEGER NOT NULL DEFAULT 0", "TEXT NOT NULL"},
                {"id", "coin", "name"}),
            0);
  EXPECT_EQ(ColumnsOf(dao, "grows"), (Strings{"id"}));
  EXPECT_FALSE(db.InTransaction());
}

TEST_F(SqliteLayer, CountsAndSingleInsertsTellFailureFromEmpty) {
  int64_t count = -1;
  EXPECT_NE(Table("absent").CountAllData(count), 0);
  MakeItems();
  EXPECT_EQ(Table("items").CountAllData(count), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(Table("items").InsertDataBySentence({{"id", DataValue{int64_t{1}}},
                                                 {"count", DataValue{int64_t{3}}},
                                                 {"name", DataValue{std::string("one")}}}),
            0);
  // The same id again violates the key: a failure, and nothing half-done is left behind.
  EXPECT_NE(Table("items").InsertDataBySentence({{"id", DataValue{int64_t{1}}},
                                                 {"count", DataValue{int64_t{4}}},
                                                 {"name", DataValue{std::string("two")}}}),
            0);
  EXPECT_FALSE(db.InTransaction());
  EXPECT_EQ(Table("items").CountAllData(), 1);
  int64_t maxId = 0;
  EXPECT_EQ(Table("items").MaxId(maxId), 0);
  EXPECT_EQ(maxId, 1);
}

// Without an open connection every operation fails and says so, none pretends to succeed.
TEST(SqliteLayerClosed, EveryOperationFailsWithoutAConnection) {
  Db db;
  BaseDAO dao;
  dao.SetDatabase(&db);
  dao.TableName = "items";
  EXPECT_NE(dao.SQLiteOpen(), 0);
  EXPECT_NE(dao.CreateTable({"INTEGER PRIMARY KEY NOT NULL"}, {"id"}), 0);
  EXPECT_NE(dao.InsertData({"INTEGER PRIMARY KEY NOT NULL"}, {"id"}, {{"1"}}), 0);
  EXPECT_NE(dao.UpdateBySentence({{"id", DataValue{int64_t{1}}}}, std::nullopt), 0);
  EXPECT_NE(dao.GetAllData().ResultCode, 0);
  EXPECT_EQ(dao.IsExistTable(), 2);
  EXPECT_NE(dao.ReplaceTables({}), 0);
  BaseDAO unattached;
  unattached.TableName = "items";
  EXPECT_NE(unattached.GetAllData().ResultCode, 0);
}

TableData Table2(std::string name, Strings ids, Strings words) {
  return TableData{std::move(name),
                   {"id", "word"},
                   {"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL"},
                   {std::move(ids), std::move(words)}};
}

// The master write replaces every table of a download in one transaction, and leaves the tables it
// does not name alone.
TEST_F(SqliteLayer, ReplaceTablesWritesAllTablesOfADownload) {
  ASSERT_EQ(dao.ReplaceTables({Table2("parameter", {"1", "2"}, {"a", "b"}), Table2("word", {"1"}, {"w"})}),
            0);
  ASSERT_EQ(dao.ReplaceTables({Table2("parameter", {"5"}, {"new"}),
                               TableData{"stage", {"id"}, {"INTEGER PRIMARY KEY NOT NULL"}, {{}}}}),
            0);
  const DataTable parameter = Table("parameter").GetAllData();
  ASSERT_EQ(parameter.Rows.size(), 1u);
  EXPECT_EQ(std::get<int64_t>(parameter[0]["id"]), 5);
  EXPECT_EQ(Table("word").CountAllData(), 1);
  EXPECT_EQ(Table("stage").IsExistTable(), 1);
  EXPECT_EQ(Table("stage").CountAllData(), 0);
  EXPECT_EQ(dao.IntegrityCheck(), "ok");
}

// Any bad table fails the whole download: every table stays as it was stored before.
TEST_F(SqliteLayer, ReplaceTablesRollsEveryTableBackOnAnyFailure) {
  ASSERT_EQ(dao.ReplaceTables({Table2("parameter", {"1"}, {"old"}), Table2("word", {"1"}, {"old"})}), 0);
  ASSERT_EQ(db.Exec("CREATE TABLE player_info (id INTEGER PRIMARY KEY NOT NULL, coin INTEGER NOT NULL);"
                    "INSERT INTO player_info VALUES (1, 500);"),
            Db::kOk);
  struct Case {
    const char* what;
    TableData second;
  };
  const Case cases[] = {
      {"a value that does not fit", Table2("word", {"1", "two"}, {"new", "new"})},
      {"a player table", Table2("player_info", {"1"}, {"0"})},
      {"an engine table", Table2("sqlite_sequence", {"1"}, {"x"})},
      {"an attribute outside the binder forms", TableData{"word", {"id"}, {"INTEGER PRIMARY KEY"}, {{"1"}}}},
      {"a row wider than its header",
       TableData{"word", {"id"}, {"INTEGER PRIMARY KEY NOT NULL"}, {{"1"}, {"x"}}}},
      {"columns of different lengths", Table2("word", {"1", "2"}, {"new"})},
      {"names and attributes of different lengths",
       TableData{"word", {"id", "word"}, {"INTEGER PRIMARY KEY NOT NULL"}, {{"1"}}}},
  };
  for (const auto& c : cases) {
    EXPECT_NE(dao.ReplaceTables({Table2("parameter", {"9"}, {"new"}), c.second}), 0) << c.what;
    EXPECT_FALSE(db.InTransaction()) << c.what;
    const DataTable parameter = Table("parameter").GetAllData();
    ASSERT_EQ(parameter.Rows.size(), 1u) << c.what;
    EXPECT_EQ(std::get<std::string>(parameter[0]["word"]), "old") << c.what;
    EXPECT_EQ(std::get<std::string>(Table("word").GetAllData()[0]["word"]), "old") << c.what;
    EXPECT_EQ(std::get<int64_t>(Table("player_info").GetDataById("1")[0]["coin"]), 500) << c.what;
  }
  EXPECT_EQ(dao.IntegrityCheck(), "ok");
}

}  // namespace
}  // namespace af
