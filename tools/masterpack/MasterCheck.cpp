/*
 * Tests a loaded environment at three depths and appends each finding to the caller's list,
 * without changing the source. CheckStructure compares tables, columns and cells with the record
 * descriptions, and ColumnsMatch is the gate behind which later code may trust column positions.
 * CheckContent skips tables that fail this gate and looks for absent tables, id gaps and keywords.
 * CheckMeaning first repeats the structural check on a private list, because it builds the packed
 * text and that needs well-formed tables. It should run last, since it leaves out findings already
 * in the list.
 */
#include "masterpack/MasterCheck.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <regex>
#include <set>

#include "data/master/MasterMeaning.h"
#include "masterpack/Keywords.h"
#include "masterpack/MasterPack.h"

namespace af::masterpack {

namespace {

using Json = nlohmann::ordered_json;

// The phrases complete Misfit's "expected ..., found ..." sentence. The return after the switch
// covers a value that is none of the enumerators.
std::string_view KindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Int32:
      return "a 32-bit integer";
    case FieldKind::Int64:
      return "a 64-bit integer";
    case FieldKind::Float32:
      return "a number";
    case FieldKind::Bool:
      return "true or false";
    case FieldKind::Text:
      return "a text";
  }
  return "a value";
}

// Uses the JSON form, so a text shows with its quotes and "2" can be told from 2. A dump of 50
// bytes is cut to its first 37 plus three dots, 40 in all.
std::string Describe(const Json& v) {
  std::string text = v.dump();
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

// Why a value does not fit a column of the kind, or nullopt when it fits.
std::optional<std::string> Misfit(const Json& v, FieldKind kind) {
  // A lambda, so the message is built only for a value that fails.
  const auto expected = [&] { return "expected " + std::string(KindName(kind)) + ", found " + Describe(v); };
  // Tested before the kinds, so that null gets its own message in every column instead of the
  // general "expected" one.
  if (v.is_null()) return "a null value (every cell needs a value)";
  switch (kind) {
    case FieldKind::Int32:
    case FieldKind::Int64: {
      // True for signed and unsigned integers but not for 2.0, which the parser stores as a float;
      // an integer column therefore rejects 2.0.
      if (!v.is_number_integer()) return expected();
      // The parser keeps non-negative integers as unsigned. Without this test 9223372036854775808
      // would turn negative in the int64_t read below and pass as a valid Int64.
      if (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
        return "the value " + Describe(v) + " is outside the 64-bit range";
      const int64_t n = v.get<int64_t>();
      // 2147483648 is refused here for an Int32 column, while an Int64 column accepts it.
      if (kind == FieldKind::Int32 &&
          (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()))
        return "the value " + Describe(v) + " is outside the 32-bit range";
      return std::nullopt;
    }
    case FieldKind::Float32: {
      // Integers are welcome in a float column; CellValue later keeps them as integers.
      if (!v.is_number()) return expected();
      const double d = v.get<double>();
      // Only the range is tested, not the precision: 0.1 passes although a float rounds it, 1e39
      // does not.
      if (!std::isfinite(d) || std::fabs(d) > FLT_MAX)
        return "the value " + Describe(v) + " is outside the float range";
      return std::nullopt;
    }
    case FieldKind::Bool:
      // Only the JSON literals pass; 0 and 1 are refused.
      if (!v.is_boolean()) return expected();
      return std::nullopt;
    case FieldKind::Text:
      if (!v.is_string()) return expected();
      return std::nullopt;
  }
  return expected();
}

// True only when names, count and order all agree with the record. Order matters because cells are
// read by position, as in BuildMasterText. The size test comes first and keeps the loop's index
// inside Fields; a table without Info never matches.
bool ColumnsMatch(const SourceTable& table) {
  if (!table.Info || table.Columns.size() != table.Info->Fields.size()) return false;
  for (std::size_t i = 0; i < table.Columns.size(); ++i)
    if (table.Columns[i] != table.Info->Fields[i].Column) return false;
  return true;
}

// The position of a column in a table whose columns match its record, or -1.
int ColumnIndex(const SourceTable& table, std::string_view column) {
  // Callers must test for -1 before they index a row with the result.
  for (std::size_t i = 0; i < table.Columns.size(); ++i)
    if (table.Columns[i] == column) return static_cast<int>(i);
  return -1;
}

// The row's id when the table's first column is a valid id, for messages and the id checks.
std::optional<int64_t> RowId(const SourceTable& table, const Json& row) {
  // The order of these tests matters: row[0] may be read only once the row is known not to be
  // empty. A table whose first column is not "id" yields nullopt for each row, which turns the id
  // checks off for it.
  if (table.Columns.empty() || table.Columns[0] != "id" || row.empty() || !row[0].is_number_integer())
    return std::nullopt;
  // The same guard as in Misfit: a larger unsigned value would wrap to a negative id and could
  // collide with a real one.
  if (row[0].is_number_unsigned() && row[0].get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
    return std::nullopt;
  return row[0].get<int64_t>();
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ", ") + ("\"" + n + "\"");
  return out;
}

// Decided by the name's prefix alone, so a new table named this way comes under the gap check in
// CheckContent without being registered here.
bool IsLevelTable(std::string_view name) {
  return name.starts_with("upgrade_") || name.starts_with("shop_");
}

}  // namespace

std::string ColumnAttribute(const FieldInfo& field) {
  // The name decides before the kind does: a column called "id" becomes the primary key whatever
  // its field kind.
  if (field.Column == "id") return "INTEGER PRIMARY KEY NOT NULL";
  switch (field.Kind) {
    case FieldKind::Int32:
    case FieldKind::Int64:
    case FieldKind::Bool:
      return "INTEGER NOT NULL";
    case FieldKind::Float32:
      return "REAL NOT NULL";
    case FieldKind::Text:
      return "TEXT NOT NULL";
  }
  return "TEXT NOT NULL";
}

bool IsValidAppVersion(std::string_view version) {
  // The first class has no dot and the second allows up to 31 more characters, which gives the
  // limit of 32 and refuses an empty text. The classes still let two dots follow each other, hence
  // the separate search: "1.2.0" passes, ".1" and "1..2" fail.
  static const std::regex pattern("[0-9A-Za-z_-][0-9A-Za-z._-]{0,31}");
  return std::regex_match(version.begin(), version.end(), pattern) &&
         version.find("..") == std::string_view::npos;
}

void CheckStructure(const SourceEnvironment& env, std::vector<Problem>& problems) {
  for (const auto& table : env.Tables) {
    const std::string file = table.File.string();
    // Fills in the file and table for this loop's reports; row 0 stands for the table as a whole.
    const auto problem = [&](int row, std::string column, std::string message) {
      problems.push_back({file, table.Name, row, std::move(column), std::move(message)});
    };
    // Info is null for player tables and unknown names alike, so the registry is asked again to
    // tell the two apart in the message.
    const RecordInfo* any = FindRecordInfo(table.Name);
    if (!table.Info) {
      problem(0, {},
              any ? "is a player table; master data may not replace it" : "is not a table of the game");
      continue;
    }
    const auto& fields = table.Info->Fields;
    if (!ColumnsMatch(table)) {
      std::vector<std::string> expected;
      for (const auto& f : fields) expected.emplace_back(f.Column);
      // With a different count the positions can't be paired up, so the whole expected list is
      // given once. With equal counts each wrong position is reported: two swapped columns give
      // two problems.
      if (table.Columns.size() != fields.size()) {
        problem(0, {},
                "has " + std::to_string(table.Columns.size()) + " columns, the table has " +
                    std::to_string(fields.size()) + ": " + JoinNames(expected));
      } else {
        for (std::size_t i = 0; i < fields.size(); ++i)
          if (table.Columns[i] != fields[i].Column)
            problem(
                0, table.Columns[i],
                "column " + std::to_string(i + 1) + " should be \"" + std::string(fields[i].Column) + "\"");
      }
      continue;  // the values cannot be checked against columns that are not the table's
    }
    // Maps each id to the first row that used it, and starts anew for every table.
    std::map<int64_t, int> idRows;
    for (std::size_t r = 0; r < table.Rows.size(); ++r) {
      const Json& row = table.Rows[r];
      const int position = static_cast<int>(r) + 1;
      // Must precede the cell loop, which indexes the row up to fields.size(); a shorter row would
      // be read past its end.
      if (row.size() != fields.size()) {
        problem(position, {},
                "has " + std::to_string(row.size()) + " values, the table has " +
                    std::to_string(fields.size()) + " columns");
        continue;
      }
      // Goes on after a misfit, so one run reports every bad cell of the row.
      for (std::size_t c = 0; c < fields.size(); ++c)
        if (auto why = Misfit(row[c], fields[c].Kind)) problem(position, table.Columns[c], *why);
      // A row whose id is not a usable integer is passed over here; Misfit has already reported
      // that cell.
      if (auto id = RowId(table, row)) {
        // emplace keeps the existing entry, so every repeat points to the first user: id 5 in rows
        // 1, 2 and 3 reports rows 2 and 3, both against row 1.
        auto [it, inserted] = idRows.emplace(*id, position);
        if (!inserted)
          problem(position, "id",
                  "the id " + std::to_string(*id) + " is also used by row " + std::to_string(it->second));
      }
    }
  }

  // The game refuses a version master without the version row 1 and a release, and the releases'
  // app versions name the game master files.
  const SourceTable* version = env.Find("version_info");
  // Built by hand because a table that was not loaded has no File to report.
  const std::string versionFile = (env.Dir / "version_info.json").string();
  if (!version) {
    // A table that is present but has the wrong columns takes neither branch; the loop above has
    // reported it, and its rows can't be read by position.
    problems.push_back({versionFile, "version_info", 0, {}, "is missing; the version master needs it"});
  } else if (ColumnsMatch(*version)) {
    bool hasRowOne = false;
    for (const auto& row : version->Rows)
      if (auto id = RowId(*version, row); id && *id == 1) hasRowOne = true;
    if (!hasRowOne)
      problems.push_back({version->File.string(), "version_info", 0, {}, "has no row with id 1"});
  }
  const SourceTable* released = env.Find("released_master");
  const std::string releasedFile = (env.Dir / "released_master.json").string();
  if (!released) {
    problems.push_back({releasedFile, "released_master", 0, {}, "is missing; the version master needs it"});
  } else if (ColumnsMatch(*released)) {
    if (released->Rows.empty())
      problems.push_back({released->File.string(), "released_master", 0, {}, "has no release row"});
    const int appVersion = ColumnIndex(*released, "app_version");
    // Each row is tested on its own, because PackEnvironment makes a file name from every distinct
    // app version.
    for (std::size_t r = 0; r < released->Rows.size(); ++r) {
      const Json& row = released->Rows[r];
      if (appVersion < 0 || row.size() <= static_cast<std::size_t>(appVersion) ||
          !row[appVersion].is_string())
        continue;  // reported above
      const auto text = row[appVersion].get<std::string>();
      if (!IsValidAppVersion(text))
        problems.push_back(
            {released->File.string(), "released_master", static_cast<int>(r) + 1, "app_version",
             "the app version \"" + text +
                 "\" may hold only 0-9, A-Z, a-z, '.', '_' and '-', up to 32 of them, and no \"..\""});
    }
  }
}

// Appends to the list and goes on after each finding. Tables with wrong columns are left to
// CheckStructure, so running both doesn't report the same fault twice.
void CheckContent(const SourceEnvironment& env, std::vector<Problem>& problems) {
  for (const auto& info : AllRecordInfos()) {
    if (info.IsPlayer || env.Find(info.TableName)) continue;
    const std::string name(info.TableName);
    if (name == "version_info" || name == "released_master") continue;  // a structural problem
    problems.push_back({(env.Dir / (name + ".json")).string(), name, 0, {}, "is missing"});
  }

  for (const auto& table : env.Tables) {
    if (!ColumnsMatch(table)) continue;  // a structural problem
    const std::string file = table.File.string();

    if (IsLevelTable(table.Name)) {
      // The set sorts the ids and drops repeats, so the gap search below can walk upwards once,
      // whatever the row order. An empty table has nothing to walk and reports nothing here.
      std::set<int64_t> ids;
      for (const auto& row : table.Rows)
        if (auto id = RowId(table, row)) ids.insert(*id);
      // The next id that should appear. For ids 1, 2, 5 it is 3 when 5 comes up; 3 and 4 are noted
      // as missing and it moves on to 6.
      int64_t expected = 1;
      std::vector<std::string> missing;
      for (int64_t id : ids) {
        // Each id below 1 is reported singly and leaves the expected id as it was.
        if (id < 1) {
          problems.push_back(
              {file, table.Name, 0, "id", "level ids start at 1; found " + std::to_string(id)});
          continue;
        }
        while (expected < id && missing.size() < 20) missing.push_back(std::to_string(expected++));
        // Set from the id itself because the loop above may stop early: at most 20 missing ids are
        // listed per table, so ids 1 and 1000 list 2 to 21 only.
        expected = id + 1;
      }
      if (!missing.empty()) {
        std::string list;
        for (const auto& m : missing) list += (list.empty() ? "" : ", ") + m;
        problems.push_back(
            {file, table.Name, 0, "id", "the level ids must run 1, 2, 3, ... without gaps; missing " + list});
      }
    }

    if (table.Name == "word") {
      const int keyword = ColumnIndex(table, "keyword");
      // First row of each keyword. Texts are compared exactly, so a difference in case makes
      // another keyword.
      std::map<std::string, int> seen;
      for (std::size_t r = 0; r < table.Rows.size(); ++r) {
        const Json& row = table.Rows[r];
        if (keyword < 0 || row.size() <= static_cast<std::size_t>(keyword) || !row[keyword].is_string())
          continue;
        const auto text = row[keyword].get<std::string>();
        auto [it, inserted] = seen.emplace(text, static_cast<int>(r) + 1);
        // The game refuses a word table with a repeated keyword.
        if (!inserted)
          problems.push_back(
              {file, table.Name, static_cast<int>(r) + 1, "keyword",
               "the keyword \"" + text + "\" is also used by row " + std::to_string(it->second)});
      }
    }
  }

  // A table that is absent altogether leaves found false, so each keyword expected in it is
  // reported as well as the missing table.
  for (const auto& use : kKeywordsInUse) {
    const SourceTable* table = env.Find(use.Table);
    const std::string name(use.Table);
    const std::string file = table ? table->File.string() : (env.Dir / (name + ".json")).string();
    bool found = false;
    if (table && ColumnsMatch(*table)) {
      const int keyword = ColumnIndex(*table, "keyword");
      for (const auto& row : table->Rows)
        if (keyword >= 0 && row.size() > static_cast<std::size_t>(keyword) && row[keyword].is_string() &&
            row[keyword].get<std::string>() == use.Keyword)
          found = true;
    } else if (table) {
      continue;  // its columns are reported already
    }
    if (!found)
      problems.push_back(
          {file, name, 0, "keyword", "the keyword \"" + std::string(use.Keyword) + "\" is missing"});
  }
}

void CheckMeaning(const SourceEnvironment& env, std::vector<Problem>& problems) {
  // A private list: only whether it is empty matters here, and the caller has its own way to
  // report the details.
  std::vector<Problem> structure;
  CheckStructure(env, structure);
  if (!structure.empty()) {
    problems.push_back({env.Dir.string(),
                        {},
                        0,
                        {},
                        "the meaning of the tables is checked once the problems of their form are fixed"});
    // Going on would be unsound: the code below reads Info without a null test, and
    // BuildMasterText reads cells by position and kind.
    return;
  }
  // The same text the packer writes and the game reads, so the game's own check sees what it would see.
  std::vector<const SourceTable*> versionTables, gameTables;
  // The same split by InVersionMaster as in PackEnvironment, and the two must stay alike for this
  // check to see what is packed. The pointers refer into env.Tables.
  for (const auto& table : env.Tables)
    (table.Info->InVersionMaster ? versionTables : gameTables).push_back(&table);
  const std::pair<MasterKind, const std::vector<const SourceTable*>*> masters[] = {
      {MasterKind::Version, &versionTables}, {MasterKind::Game, &gameTables}};
  for (const auto& [kind, tables] : masters) {
    const MasterParseResult parsed = MasterParser::Parse(BuildMasterText(*tables), kind);
    if (!parsed.Ok) {
      problems.push_back(
          {env.Dir.string(), {}, 0, {}, "the packed master would be refused: " + parsed.Error});
      // The other master is still parsed and checked.
      continue;
    }
    for (const auto& p : MasterMeaning::Check(parsed.Document, kind)) {
      if (!env.Find(p.Table) && p.Row == 0 && p.Column.empty()) continue;  // a missing file, reported above
      // Rows are packed in source order, so a row's position is its position in the file's "rows".
      Problem problem{(env.Dir / (p.Table + ".json")).string(), p.Table, p.Row, p.Column, p.Message};
      // Compares without the table name, since the file path already contains it. LoadTable
      // insists that file and table names agree, so this path equals the one the other checks
      // report. The messages must match word for word, so rewording one in CheckContent can bring
      // a duplicate back.
      const bool known = std::any_of(problems.begin(), problems.end(), [&](const Problem& q) {
        return q.File == problem.File && q.Row == problem.Row && q.Column == problem.Column &&
               q.Message == problem.Message;
      });
      if (!known) problems.push_back(std::move(problem));  // the level ids are also a content check
    }
  }
}

}  // namespace af::masterpack
