/*
 * Runs queries on the named table and replaces whole master tables on top of the base's statement
 * and transaction handling. Reads go through ExecuteQuery, which puts the engine's code into the
 * returned table, so a failed read and an empty one differ only in ResultCode. ReplaceTables
 * checks its whole input first, then drops, creates and fills the tables one after another in a
 * transaction of its own. DeleteByIds instead joins a transaction that is already open.
 */
#include "data/sqlite/BaseDAO.h"

#include <algorithm>
#include <cctype>

#include "data/records/RecordRegistry.h"
#include "data/sqlite/NumberText.h"
#include "platform/core/Log.h"

namespace af {
namespace {

using Db = SqlCipherDatabase;

// Only the name is lowered, since the prefix is already lower case: "SQLite_x" matches, while
// "sqlite" is too short.
bool StartsWithSqlitePrefix(std::string_view name) {
  constexpr std::string_view kPrefix = "sqlite_";
  if (name.size() < kPrefix.size()) return false;
  // The engine reserves the prefix in any letter case.
  for (std::size_t i = 0; i < kPrefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(name[i])) != kPrefix[i]) return false;
  }
  return true;
}

// The lengths are compared first because std::equal reads as many characters of b as a has.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

bool BaseDAO::IsWritableMasterTableName(std::string_view name) {
  if (name.empty() || name.find('\0') != std::string_view::npos) return false;
  if (StartsWithSqlitePrefix(name)) return false;
  // Table names compare without letter case in the engine, so "PLAYER_INFO" is the player table too.
  for (const auto& info : AllRecordInfos()) {
    if (info.IsPlayer && EqualsIgnoringCase(info.TableName, name)) return false;
  }
  return true;
}

// Parameters beyond those in the query make the bind fail, while marks without a parameter stay
// NULL. Rows read before a failing step remain in the table, so check the code before using them.
DataTable BaseDAO::ExecuteQuery(std::string_view query, const std::vector<DataValue>& parameters) {
  DataTable table;
  Statement stmt;
  int rc = Prepare(query, stmt);
  for (std::size_t i = 0; rc == Db::kOk && i < parameters.size(); ++i)
    rc = BindValue(stmt, static_cast<int>(i) + 1, parameters[i]);
  if (rc == Db::kOk) rc = CreateDataTable(stmt, table);
  table.ResultCode = rc;
  return table;
}

DataTable BaseDAO::GetDataById(std::string_view id) {
  int64_t number = 0;
  // "42" is bound as the integer 42, while "a7" stays a text.
  const DataValue key =
      number_text::ParseInteger(id, number) ? DataValue{number} : DataValue{std::string(id)};
  return ExecuteQuery(
      "SELECT * FROM " + QuoteIdentifier(TableName) + " WHERE " + QuoteIdentifier("id") + " = ?;", {key});
}

DataTable BaseDAO::GetAllData() {
  return ExecuteQuery("SELECT * FROM " + QuoteIdentifier(TableName) + ";");
}

bool BaseDAO::DropTable() {
  // This also stops when the existence test itself failed (2), not only when there is no table
  // (0).
  if (IsExistTable() != 1) return false;
  return Database()->Exec("DROP TABLE " + QuoteIdentifier(TableName) + ";") == Db::kOk;
}

int BaseDAO::MaxId(int64_t& maxId) {
  maxId = 0;
  DataTable result =
      ExecuteQuery("SELECT MAX(" + QuoteIdentifier("id") + ") FROM " + QuoteIdentifier(TableName) + ";");
  if (!result.Ok()) return result.ResultCode;
  if (!result.Rows.empty()) {
    // MAX over an empty table gives one row holding NULL, so the integer test fails and maxId
    // stays 0. The column is looked up by the name the engine gave the expression.
    const DataValue& v = result.Rows.front()[result.Columns.front()];
    if (const auto* i = std::get_if<int64_t>(&v)) maxId = *i;
  }
  return Db::kOk;
}

// An id without a row is no error, because the delete still ends in kDone. No ids is a success
// even on a closed connection.
int BaseDAO::DeleteByIds(const std::vector<int64_t>& ids) {
  if (ids.empty()) return 0;
  if (SQLiteOpen() != Db::kOk) return Db::kCantOpen;
  const bool ownTransaction = !Database()->InTransaction();
  if (ownTransaction && Database()->Exec("BEGIN;") != Db::kOk) return 1;
  Statement stmt;
  int rc = Prepare("DELETE FROM " + QuoteIdentifier(TableName) + " WHERE " + QuoteIdentifier("id") + " = ?;",
                   stmt);
  for (std::size_t i = 0; rc == Db::kOk && i < ids.size(); ++i) {
    rc = stmt.BindInt64(1, ids[i]);
    // kDone is mapped to kOk because the loop goes on only while rc is kOk. The next bind
    // overwrites the single parameter, so the bindings need no clearing.
    if (rc == Db::kOk) rc = stmt.Step() == Db::kDone ? Db::kOk : Db::kError;
    if (rc == Db::kOk) rc = stmt.Reset();
  }
  stmt.Finalize();
  if (rc != Db::kOk) {
    LogFailure("deleting rows", rc);
    if (ownTransaction) RollBackIfOpen();
    return 1;
  }
  if (ownTransaction && Database()->Exec("COMMIT;") != Db::kOk) {
    RollBackIfOpen();
    return 1;
  }
  return 0;
}

// Two entries of the same name leave the later one, since each entry drops the table first.
int BaseDAO::ReplaceTables(const std::vector<TableData>& tables) {
  if (SQLiteOpen() != Db::kOk) return Db::kCantOpen;
  // Check everything before the first change, so a bad table cannot even begin a transaction.
  for (const auto& t : tables) {
    const bool shapeOk =
        IsWritableMasterTableName(t.Name) && !t.ColumnNames.empty() &&
        t.ColumnNames.size() == t.ColumnAttributes.size() && t.FieldData.size() <= t.ColumnNames.size() &&
        std::all_of(t.ColumnAttributes.begin(), t.ColumnAttributes.end(),
                    [](const std::string& a) { return IsBinderAttribute(a); }) &&
        std::all_of(t.FieldData.begin(), t.FieldData.end(),
                    [&](const auto& column) { return column.size() == t.FieldData.front().size(); });
    if (!shapeOk) {
      Log::Error("database: the master table " + QuoteIdentifier(t.Name) + " cannot be written as it is");
      return 1;
    }
  }
  // An open transaction is refused rather than joined, because the rollback below would also undo
  // the work of whoever began it.
  if (Database()->InTransaction() || Database()->Exec("BEGIN;") != Db::kOk) return 1;
  for (const auto& t : tables) {
    const std::string previousName = TableName;
    // LogFailure names the table from TableName, so it is swapped for the log lines and put back
    // before either way out.
    TableName = t.Name;
    // Without the drop CreateTableIn would find the old table, add columns at most, and leave its
    // old rows among the new ones.
    int rc = Database()->Exec("DROP TABLE IF EXISTS " + QuoteIdentifier(t.Name) + ";");
    if (rc == Db::kOk) rc = CreateTableIn(t.Name, t.ColumnAttributes, t.ColumnNames);
    if (rc == Db::kOk) rc = InsertRowsIn(t.Name, t.ColumnAttributes, t.ColumnNames, t.FieldData);
    if (rc != Db::kOk) LogFailure("replacing the master table", rc);
    TableName = previousName;
    if (rc != Db::kOk) {
      // Drops and creates belong to the transaction in SQLite, so this brings back the tables
      // already replaced, not just this one.
      RollBackIfOpen();
      return 1;
    }
  }
  if (Database()->Exec("COMMIT;") != Db::kOk) {
    LogFailure("committing the master tables", 1);
    RollBackIfOpen();
    return 1;
  }
  return 0;
}

// A closed connection gives a text other than "ok", so comparing with "ok" covers that case too.
std::string BaseDAO::IntegrityCheck() {
  if (SQLiteOpen() != Db::kOk) return "the database is not open";
  return Database()->IntegrityCheck();
}

}  // namespace af
