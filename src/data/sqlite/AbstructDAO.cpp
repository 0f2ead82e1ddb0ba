/*
 * Builds and runs the SQL for one table over a borrowed connection, binding text lists or typed
 * values as parameters and reading result rows back as typed values. CreateTable, InsertData and
 * the two sentence writes handle the transaction, while CreateTableIn, AddMissingColumns and
 * InsertRowsIn do the work inside it. The engine has no nested BEGIN, so CreateTable and the
 * sentence writes join a transaction that is already open, whereas InsertData must start its own.
 * On a failure LogFailure has to run before the rollback, because the rollback clears the engine's
 * message.
 */
#include "data/sqlite/AbstructDAO.h"

#include <cctype>
#include <string>

#include "data/sqlite/NumberText.h"
#include "platform/core/Log.h"

namespace af {
namespace {

using Db = SqlCipherDatabase;

// Only for the result of Step: kRow means a row is ready, kDone that the statement ran to its end.
// kOk is neither, so a plain success code from Prepare or a bind does not pass.
bool IsSuccessfulStep(int rc) {
  return rc == Db::kRow || rc == Db::kDone;
}

// The engine reads SQL text up to the first NUL, so a name holding one would cut the statement
// short. Other characters are left to QuoteIdentifier.
bool IsValidIdentifier(std::string_view name) {
  return !name.empty() && name.find('\0') == std::string_view::npos;
}

// A default literal of a player-table declaration: a number, a bare word, or a quoted text with every
// embedded quote doubled.
bool IsDefaultLiteral(std::string_view d) {
  if (d.empty()) return false;
  if (d.front() == '\'') {
    // A lone quote is its own front and back; without the length test it would pass as an empty
    // text.
    if (d.size() < 2 || d.back() != '\'') return false;
    const std::string_view inner = d.substr(1, d.size() - 2);
    for (std::size_t i = 0; i < inner.size(); ++i) {
      if (inner[i] == '\0') return false;
      if (inner[i] == '\'') {
        // A quote inside must be followed by a second one, and the pair is skipped together.
        // 'it''s' passes, while 'it's' fails because its inner quote is followed by s.
        if (i + 1 >= inner.size() || inner[i + 1] != '\'') return false;
        ++i;
      }
    }
    return true;
  }
  // The cast matters: the character functions are undefined for negative values, which a plain
  // char can hold for bytes above 127.
  const auto isWordStart = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; };
  const auto isWordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  if (isWordStart(d.front())) {
    for (char c : d)
      if (!isWordChar(c)) return false;
    return true;
  }
  int64_t i = 0;
  double r = 0;
  // Blanks and a plus sign are refused before the parsers see the text, whatever they would
  // accept, so 1e+5 is not a default while -3 goes on to ParseInteger.
  const bool plainNumber = d.find_first_of(" \t\r\n+") == std::string_view::npos;
  return plainNumber && (number_text::ParseInteger(d, i) || number_text::ParseReal(d, r));
}

// One parameter mark per value, so 3 gives "?, ?, ?" and 0 gives an empty text.
std::string Placeholders(std::size_t n) {
  std::string text;
  for (std::size_t i = 0; i < n; ++i) text += i == 0 ? "?" : ", ?";
  return text;
}

}  // namespace

// Doubling keeps an embedded quote from ending the identifier early: a"b becomes "a""b". The
// reserve covers the two outer quotes, and doubled ones may grow the text further.
std::string AbstructDAO::QuoteIdentifier(std::string_view name) {
  std::string quoted;
  quoted.reserve(name.size() + 2);
  quoted += '"';
  for (char c : name) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

bool AbstructDAO::IsBinderAttribute(std::string_view attribute) {
  return attribute == kPrimaryKeyAttribute || attribute == kIntegerAttribute || attribute == kTextAttribute ||
         attribute == kRealAttribute;
}

// Attribute text goes into the SQL unquoted and cannot be bound, so it has to match a known form
// exactly. "INTEGER NOT NULL DEFAULT 0" splits at the tail into the type INTEGER and the literal
// 0, which are checked separately.
bool AbstructDAO::IsDeclarableAttribute(std::string_view attribute) {
  if (IsBinderAttribute(attribute)) return true;
  constexpr std::string_view kTail = " NOT NULL DEFAULT ";
  const auto at = attribute.find(kTail);
  if (at == std::string_view::npos) return false;
  const std::string_view type = attribute.substr(0, at);
  if (type != "INTEGER" && type != "REAL" && type != "TEXT" && type != "INTEGER PRIMARY KEY AUTOINCREMENT")
    return false;
  return IsDefaultLiteral(attribute.substr(at + kTail.size()));
}

int AbstructDAO::SQLiteOpen() const {
  return database_ && database_->IsOpen() ? Db::kOk : Db::kCantOpen;
}

// SQLite answers "not an error" when its last call succeeded, which marks a failure found by this
// layer. An engine message always replaces lastFailure_, but a failure of this layer is stored
// only while the code is still 0. For "abc" in an integer column that stores code 1 and "binding a
// value that is not an integer failed".
void AbstructDAO::LogFailure(std::string_view operation, int code) {
  std::string line = "database: ";
  line += operation;
  line += " failed on table ";
  line += QuoteIdentifier(TableName);
  line += " (code ";
  line += std::to_string(code);
  line += ")";
  // The engine's message says nothing when the failure was found by this layer (a value that does not
  // parse, say) rather than by the engine.
  const std::string engine = database_ ? database_->ErrorMessage() : std::string("no connection");
  if (engine != "not an error") line += ": " + engine;
  // A failure found after the engine's own (a rollback in between cleared its message) keeps the first,
  // which names the cause.
  if (engine != "not an error")
    lastFailure_ = {code, engine};
  else if (lastFailure_.Code == 0)
    lastFailure_ = {code, std::string(operation) + " failed"};
  Log::Error(line);
}

// A closed connection returns kCantOpen without a log line and still finalizes `out`, so the
// caller never goes on with a statement compiled earlier.
int AbstructDAO::Prepare(std::string_view query, Statement& out) {
  const int open = SQLiteOpen();
  if (open != Db::kOk) {
    out.Finalize();
    return open;
  }
  const int rc = database_->Prepare(query, out);
  if (rc != Db::kOk) LogFailure("compiling a statement", rc);
  return rc;
}

// Harmless to call twice: once the transaction has ended, by an earlier rollback here or by the
// engine itself, the second call does nothing. The failure paths rely on this, since
// ParameterBinding may already have rolled back.
void AbstructDAO::RollBackIfOpen() {
  if (database_ && database_->InTransaction()) database_->Exec("ROLLBACK;");
}

// `exists` is written only on success, so read it only after kOk.
int AbstructDAO::TableExistsIn(std::string_view table, bool& exists) {
  Statement stmt;
  int rc = Prepare("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?;", stmt);
  if (rc != Db::kOk) return rc;
  rc = stmt.BindText(1, table);
  if (rc != Db::kOk) return rc;
  rc = stmt.Step();
  // A count yields one row even when nothing matches, so kDone here means the query went wrong and
  // becomes kError rather than "no such table".
  if (rc != Db::kRow) return rc == Db::kDone ? Db::kError : rc;
  exists = stmt.ColumnInt64(0) > 0;
  return Db::kOk;
}

int AbstructDAO::IsExistTable() {
  bool exists = false;
  if (TableExistsIn(TableName, exists) != Db::kOk) return 2;
  return exists ? 1 : 0;
}

int AbstructDAO::CreateTableIn(std::string_view table, const std::vector<std::string>& attributes,
                               const std::vector<std::string>& names) {
  // With no names the statement would have an empty column list, and unequal lists would be read
  // past their end below.
  if (!IsValidIdentifier(table) || names.empty() || names.size() != attributes.size()) return 1;
  bool exists = false;
  int rc = TableExistsIn(table, exists);
  if (rc != Db::kOk) return rc;
  if (exists) {
    bool added = false;
    // An existing table is never rebuilt: its rows and present columns stay, and only columns past
    // its current count are added.
    return AddMissingColumns(table, attributes, names, added);
  }
  std::string sql = "CREATE TABLE " + QuoteIdentifier(table) + " (";
  bool first = true;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Positions where both are empty are gaps in the lists, not columns.
    if (i > 0 && names[i].empty() && attributes[i].empty()) continue;
    // The first position may not be a gap, so the table has at least one column. A bad name or
    // attribute returns 1 before any SQL has run.
    if (!IsValidIdentifier(names[i]) || !IsDeclarableAttribute(attributes[i])) return 1;
    if (!first) sql += ", ";
    sql += QuoteIdentifier(names[i]) + " " + attributes[i];
    first = false;
  }
  sql += ");";
  Statement stmt;
  rc = Prepare(sql, stmt);
  if (rc != Db::kOk) return rc;
  rc = stmt.Step();
  if (!IsSuccessfulStep(rc)) {
    LogFailure("creating the table", rc);
    return rc;
  }
  return Db::kOk;
}

// Columns are matched by count, not by name: with 3 stored columns and a list of 5, positions 3
// and 4 are added and the first three names are not compared. `added` can be true together with an
// error code when a later column fails, so callers must test both.
int AbstructDAO::AddMissingColumns(std::string_view table, const std::vector<std::string>& attributes,
                                   const std::vector<std::string>& names, bool& added) {
  added = false;
  if (names.size() != attributes.size()) return 1;
  Statement probe;
  // Compiling is enough to learn the column count; the statement is never stepped and LIMIT 0 asks
  // for no rows.
  int rc = Prepare("SELECT * FROM " + QuoteIdentifier(table) + " LIMIT 0;", probe);
  if (rc != Db::kOk) return rc;
  const auto have = static_cast<std::size_t>(probe.ColumnCount());
  // Released before the table is altered, so the probe is not left open on a table whose shape
  // changes.
  probe.Finalize();
  for (std::size_t i = have; i < names.size(); ++i) {
    if (!IsValidIdentifier(names[i]) || !IsDeclarableAttribute(attributes[i])) return 1;
    // SQLite refuses to add a NOT NULL column without a default to a table that holds rows, so a
    // column appended to a list needs one of the DEFAULT forms.
    const std::string sql = "ALTER TABLE " + QuoteIdentifier(table) + " ADD COLUMN " +
                            QuoteIdentifier(names[i]) + " " + attributes[i] + ";";
    rc = database_->Exec(sql);
    if (rc != Db::kOk) {
      LogFailure("adding a column", rc);
      return rc;
    }
    added = true;
  }
  return Db::kOk;
}

int AbstructDAO::CreateTable(const std::vector<std::string>& columnAttributeList,
                             const std::vector<std::string>& columnNameList) {
  const int open = SQLiteOpen();
  if (open != Db::kOk) return open;
  // Several added columns are one change: a migration that stops half-way must not leave a table that is
  // neither the old nor the new shape.
  const bool ownTransaction = !database_->InTransaction();
  if (ownTransaction && database_->Exec("BEGIN;") != Db::kOk) return 1;
  const int rc = CreateTableIn(TableName, columnAttributeList, columnNameList);
  // In a joined transaction the result is only passed on; whoever began it decides between commit
  // and rollback.
  if (!ownTransaction) return rc;
  if (rc != Db::kOk) {
    RollBackIfOpen();
    return rc;
  }
  if (database_->Exec("COMMIT;") != Db::kOk) {
    LogFailure("committing the table", 1);
    // A failed COMMIT can leave the transaction open, which would make the next BEGIN on this
    // connection fail.
    RollBackIfOpen();
    return 1;
  }
  return Db::kOk;
}

// False covers a closed connection, a table that already has enough columns, and a failure.
bool AbstructDAO::IsLackingForColumns(const std::vector<std::string>& columnAttributeList,
                                      const std::vector<std::string>& columnNameList) {
  if (SQLiteOpen() != Db::kOk) return false;
  bool added = false;
  const int rc = AddMissingColumns(TableName, columnAttributeList, columnNameList, added);
  return rc == Db::kOk && added;
}

// The variant's active type picks the bind call, and an empty value is bound as NULL. `index`
// counts from 1, as SQLite parameters do.
int AbstructDAO::BindValue(Statement& stmt, int index, const DataValue& value) {
  if (const auto* i = std::get_if<int64_t>(&value)) return stmt.BindInt64(index, *i);
  if (const auto* d = std::get_if<double>(&value)) return stmt.BindDouble(index, *d);
  if (const auto* s = std::get_if<std::string>(&value)) return stmt.BindText(index, *s);
  if (std::holds_alternative<std::monostate>(value)) return stmt.BindNull(index);
  // Bytes are never written by the game; refusing them keeps the binder to what it is tested with.
  return Db::kMisuse;
}

// The data is column-major: for {{"1","2"},{"a","b"}} the first pass writes the row 1, a and the
// second 2, b. The statement is compiled once and run again for each row. No rows at all is a
// success and leaves the statement untouched.
int AbstructDAO::ParameterBinding(Statement& stmt, const std::vector<std::string>& columnAttributeList,
                                  const std::vector<std::vector<std::string>>& fieldDataList) {
  if (fieldDataList.empty() || fieldDataList.front().empty()) return 0;
  const std::size_t rows = fieldDataList.front().size();
  const std::size_t columns = fieldDataList.size();
  // Logging comes before the rollback so that the engine's message survives. `code` goes only to
  // the log; the caller gets 1.
  const auto fail = [&](std::string_view what, int code) {
    LogFailure(what, code);
    RollBackIfOpen();
    return 1;
  };
  // Every column must have an attribute and the same number of rows, or the loop below would read past
  // the lists.
  if (columnAttributeList.size() < columns) return fail("binding rows (fewer attributes than columns)", 1);
  for (const auto& column : fieldDataList) {
    if (column.size() != rows) return fail("binding rows (columns of different lengths)", 1);
  }
  for (std::size_t r = 0; r < rows; ++r) {
    for (std::size_t c = 0; c < columns; ++c) {
      const std::string_view attribute = columnAttributeList[c];
      const std::string& v = fieldDataList[c][r];
      const int index = static_cast<int>(c) + 1;
      int rc = Db::kOk;
      if (attribute == kPrimaryKeyAttribute || attribute == kIntegerAttribute) {
        std::string_view text = v;
        // Only these exact spellings are turned into 1 and 0; "true" goes to ParseInteger as it
        // stands.
        if (v == "False") text = "0";
        if (v == "True") text = "1";
        int64_t number = 0;
        if (!number_text::ParseInteger(text, number))
          return fail("binding a value that is not an integer", 1);
        rc = stmt.BindInt64(index, number);
      } else if (attribute == kTextAttribute) {
        rc = stmt.BindText(index, v);
      } else if (attribute == kRealAttribute) {
        double number = 0;
        if (!number_text::ParseReal(v, number)) return fail("binding a value that is not a number", 1);
        rc = stmt.BindDouble(index, number);
      }
      // Any other attribute binds nothing: the parameter stays null.
      if (rc != Db::kOk) return fail("binding a value", rc);
    }
    const int step = stmt.Step();
    if (!IsSuccessfulStep(step)) return fail("writing a row", step);
    // Reset makes the statement runnable again but keeps its bindings. Clearing them stops a value
    // of this row from reaching the next one through a parameter that is left unbound.
    if (stmt.Reset() != Db::kOk || stmt.ClearBindings() != Db::kOk) return fail("resetting the insert", 1);
  }
  return 0;
}

int AbstructDAO::InsertRowsIn(std::string_view table, const std::vector<std::string>& attributes,
                              const std::vector<std::string>& names,
                              const std::vector<std::vector<std::string>>& fieldData) {
  const std::size_t n = fieldData.size();
  if (n == 0) return 0;
  if (n > names.size() || n > attributes.size()) return 1;
  // A row whose primary key is already stored replaces the old row, so of two rows in the data
  // with the same key the later one remains.
  std::string sql = "INSERT OR REPLACE INTO " + QuoteIdentifier(table) + " (";
  for (std::size_t i = 0; i < n; ++i) {
    if (!IsValidIdentifier(names[i])) return 1;
    if (i > 0) sql += ", ";
    sql += QuoteIdentifier(names[i]);
  }
  sql += ") VALUES (" + Placeholders(n) + ");";
  Statement stmt;
  const int rc = Prepare(sql, stmt);
  if (rc != Db::kOk) return 1;
  return ParameterBinding(stmt, attributes, fieldData);
}

int AbstructDAO::InsertData(const std::vector<std::string>& columnAttributeList,
                            const std::vector<std::string>& columnNameList,
                            const std::vector<std::vector<std::string>>& fieldDataList,
                            bool /*shouldClean*/) {
  // Inside an open transaction this BEGIN fails and 1 is returned, leaving that transaction as it
  // was.
  if (SQLiteOpen() != Db::kOk || database_->Exec("BEGIN;") != Db::kOk) return 1;
  if (InsertRowsIn(TableName, columnAttributeList, columnNameList, fieldDataList) != 0) {
    RollBackIfOpen();
    return 1;
  }
  if (database_->Exec("COMMIT;") != Db::kOk) {
    LogFailure("committing the rows", 1);
    RollBackIfOpen();
    return 1;
  }
  return 0;
}

// A plain INSERT, so a key that already exists is an error here, unlike in InsertData.
int AbstructDAO::InsertDataBySentence(const std::vector<ColumnValue>& values) {
  if (values.empty() || SQLiteOpen() != Db::kOk) return 1;
  const bool own = !database_->InTransaction();
  if (own && database_->Exec("BEGIN;") != Db::kOk) {
    LogFailure("beginning an insert", 1);
    return 1;
  }
  std::string sql = "INSERT INTO " + QuoteIdentifier(TableName) + " ( ";
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) sql += ", ";
    sql += QuoteIdentifier(values[i].Column);
  }
  sql += " ) VALUES ( " + Placeholders(values.size()) + " );";
  Statement stmt;
  int rc = Prepare(sql, stmt);
  for (std::size_t i = 0; rc == Db::kOk && i < values.size(); ++i)
    rc = BindValue(stmt, static_cast<int>(i) + 1, values[i].Value);
  if (rc == Db::kOk) rc = stmt.Step();
  // One test covers the whole chain: a failed compile or bind skips the later steps and keeps its
  // code, while on success Step has replaced kOk by kDone.
  if (!IsSuccessfulStep(rc)) {
    LogFailure("inserting a row", rc);
    if (own) TransactionRollBack(stmt);
    return 1;
  }
  if (!own) return 0;
  return TransactionCommit(stmt) == Db::kOk ? 0 : 1;
}

// Without `where` every row is updated. A condition that matches no row still ends in kDone and
// returns 0, and so does a null in `where`, because "= NULL" is never true in SQL.
int AbstructDAO::UpdateBySentence(const std::vector<ColumnValue>& set,
                                  const std::optional<ColumnValue>& where) {
  if (set.empty() || SQLiteOpen() != Db::kOk) return 1;
  const bool own = !database_->InTransaction();
  if (own && database_->Exec("BEGIN;") != Db::kOk) {
    LogFailure("beginning an update", 1);
    return 1;
  }
  std::string sql = "UPDATE " + QuoteIdentifier(TableName) + " SET ";
  for (std::size_t i = 0; i < set.size(); ++i) {
    if (i > 0) sql += ", ";
    sql += QuoteIdentifier(set[i].Column) + " = ?";
  }
  if (where) sql += " WHERE " + QuoteIdentifier(where->Column) + " = ?";
  sql += ";";
  Statement stmt;
  int rc = Prepare(sql, stmt);
  for (std::size_t i = 0; rc == Db::kOk && i < set.size(); ++i)
    rc = BindValue(stmt, static_cast<int>(i) + 1, set[i].Value);
  // The condition's mark comes last in the text, so with two columns to set it is parameter 3.
  if (rc == Db::kOk && where) rc = BindValue(stmt, static_cast<int>(set.size()) + 1, where->Value);
  if (rc == Db::kOk) rc = stmt.Step();
  if (!IsSuccessfulStep(rc)) {
    LogFailure("updating rows", rc);
    if (own) TransactionRollBack(stmt);
    return 1;
  }
  if (!own) return 0;
  return TransactionCommit(stmt) == Db::kOk ? 0 : 1;
}

int AbstructDAO::CountAllData(int64_t& count) {
  count = 0;
  Statement stmt;
  int rc = Prepare("SELECT COUNT(*) FROM " + QuoteIdentifier(TableName) + ";", stmt);
  if (rc != Db::kOk) return rc;
  rc = stmt.Step();
  if (rc != Db::kRow) return rc == Db::kDone ? Db::kError : rc;
  count = stmt.ColumnInt64(0);
  return Db::kOk;
}

int64_t AbstructDAO::CountAllData() {
  int64_t count = 0;
  return CountAllData(count) == Db::kOk ? count : 0;
}

int AbstructDAO::TransactionStart() {
  const int open = SQLiteOpen();
  return open != Db::kOk ? open : database_->Exec("BEGIN;");
}

int AbstructDAO::TransactionCommit(Statement& stmt) {
  // The statement goes first: a pending statement could keep the commit from finishing.
  stmt.Finalize();
  const int open = SQLiteOpen();
  if (open != Db::kOk) return open;
  const int rc = database_->Exec("COMMIT;");
  if (rc != Db::kOk) {
    LogFailure("committing", rc);
    TransactionRollBack(stmt);
  }
  // The commit's own code is returned even when the rollback succeeded, so a caller never takes a
  // rolled-back commit for a success.
  return rc;
}

int AbstructDAO::TransactionRollBack(Statement& stmt) {
  stmt.Finalize();
  if (SQLiteOpen() != Db::kOk) return Db::kCantOpen;
  // The engine ends a transaction by itself on some errors; a ROLLBACK would then fail, so having
  // none open counts as success.
  return database_->InTransaction() ? database_->Exec("ROLLBACK;") : Db::kOk;
}

std::string AbstructDAO::GetColumnName(const Statement& stmt, int index) const {
  return stmt.ColumnName(index);
}

// Appends to `table` without clearing it, so pass a fresh one. A result without rows still fills
// Columns, and rows read before a failing step stay in the table.
int AbstructDAO::CreateDataTable(Statement& stmt, DataTable& table) {
  const int columns = stmt.ColumnCount();
  for (int c = 0; c < columns; ++c) table.Columns.push_back(GetColumnName(stmt, c));
  int rc = Db::kOk;
  while ((rc = stmt.Step()) == Db::kRow) {
    std::vector<DataValue> values;
    values.reserve(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) {
      // SQLite stores a type with each value, not with each column, so the type is asked again for
      // every row. It is asked before the value is read, since reading may convert it.
      switch (stmt.TypeOf(c)) {
        case Db::ColumnType::Integer:
          values.emplace_back(stmt.ColumnInt64(c));
          break;
        case Db::ColumnType::Float:
          values.emplace_back(stmt.ColumnDouble(c));
          break;
        case Db::ColumnType::Text:
          values.emplace_back(stmt.ColumnText(c));
          break;
        case Db::ColumnType::Blob:
          values.emplace_back(stmt.ColumnBlob(c));
          break;
        case Db::ColumnType::Null:
          values.emplace_back(std::monostate{});
          break;
      }
    }
    table.AddRow(std::move(values));
  }
  if (rc != Db::kDone) {
    LogFailure("reading rows", rc);
    return rc;
  }
  return Db::kOk;
}

}  // namespace af
