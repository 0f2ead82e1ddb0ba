#pragma once
// The table-access base: the operations on one table (TableName) of the open database connection. Every
// identifier is quoted by QuoteIdentifier, every value is bound as a parameter, attribute texts are taken
// only from the known forms, and writes run in transactions, so a failed write leaves nothing behind.
// Operations return 0 for success and non-zero for failure (the engine's code where it gives one).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/sqlite/DataRow.h"
#include "data/sqlite/DataTable.h"
#include "platform/storage/SqlCipherDatabase.h"

namespace af {

class AbstructDAO {
 public:
  using Statement = SqlCipherDatabase::Statement;

  // A column with the value bound for it.
  struct ColumnValue {
    std::string Column;
    DataValue Value;
  };

  // The four attribute texts the value binder knows (compared exactly).
  static constexpr std::string_view kPrimaryKeyAttribute = "INTEGER PRIMARY KEY NOT NULL";
  static constexpr std::string_view kIntegerAttribute = "INTEGER NOT NULL";
  static constexpr std::string_view kTextAttribute = "TEXT NOT NULL";
  static constexpr std::string_view kRealAttribute = "REAL NOT NULL";

  virtual ~AbstructDAO() = default;

  // The table every operation of this object works on.
  std::string TableName;

  // The connection the operations use; owned elsewhere (the player store) and kept open for the run.
  void SetDatabase(SqlCipherDatabase* database) { database_ = database; }
  SqlCipherDatabase* Database() const { return database_; }

  // 0 when the connection is open, otherwise kCantOpen.
  int SQLiteOpen() const;
  // Compiles `query`; a failure is logged with the engine's message and leaves `out` empty.
  int Prepare(std::string_view query, Statement& out);
  // 1 when TableName exists, 0 when it does not, 2 when the test itself failed.
  int IsExistTable();
  // Creates TableName from the lists, or adds the trailing columns an existing table lacks. Returns 1 for
  // lists that do not describe a table (different lengths, an empty or unknown attribute, an empty name).
  int CreateTable(const std::vector<std::string>& columnAttributeList,
                  const std::vector<std::string>& columnNameList);
  // Adds the trailing columns the existing table lacks; true when columns were added. A table is taken
  // as short by its column count alone, so only ever append columns to a list.
  bool IsLackingForColumns(const std::vector<std::string>& columnAttributeList,
                           const std::vector<std::string>& columnNameList);
  // Inserts or replaces every row of the column-major `fieldDataList` in one transaction: all rows are
  // written or none. The first fieldDataList.size() names and attributes are used. `shouldClean` has no
  // effect.
  int InsertData(const std::vector<std::string>& columnAttributeList,
                 const std::vector<std::string>& columnNameList,
                 const std::vector<std::vector<std::string>>& fieldDataList, bool shouldClean = false);
  // Binds and runs every row of `fieldDataList` on the compiled insert. On a failure it rolls the open
  // transaction back and returns 1.
  int ParameterBinding(Statement& stmt, const std::vector<std::string>& columnAttributeList,
                       const std::vector<std::vector<std::string>>& fieldDataList);
  // One plain insert of the given columns, in its own transaction (or the enclosing one, see below).
  int InsertDataBySentence(const std::vector<ColumnValue>& values);
  // One update of TableName setting the given columns, limited to the rows where `where` holds when one is
  // given, in its own transaction. Inside a transaction already open on the connection it joins that
  // one instead: whoever opened it commits or rolls back the whole, and a failure here may end it.
  int UpdateBySentence(const std::vector<ColumnValue>& set, const std::optional<ColumnValue>& where);
  // The number of rows; 0 also when the count failed (use the other form to tell).
  int64_t CountAllData();
  int CountAllData(int64_t& count);

  int TransactionStart();
  // Commits; a failed commit is rolled back.
  int TransactionCommit(Statement& stmt);
  // Rolls the open transaction back and finalizes `stmt`; returns the rollback's code.
  int TransactionRollBack(Statement& stmt);

  std::string GetColumnName(const Statement& stmt, int index) const;
  // Reads the whole result of `stmt` into `table`; returns 0, or the code of the step that failed.
  int CreateDataTable(Statement& stmt, DataTable& table);

  // The one quoting of SQL identifiers: inside double quotes, an embedded double quote doubled.
  static std::string QuoteIdentifier(std::string_view name);
  // One of the four binder forms.
  static bool IsBinderAttribute(std::string_view attribute);
  // A binder form, or a player-table form: "INTEGER", "REAL", "TEXT" or "INTEGER PRIMARY KEY
  // AUTOINCREMENT", then " NOT NULL DEFAULT " and a number, a bare word or a quoted text.
  static bool IsDeclarableAttribute(std::string_view attribute);

  // The last failure this object logged: the engine's code and message taken at the moment it failed
  // (a rollback afterwards replaces the connection's own message). Code 0 when none was logged.
  struct Failure {
    int Code = 0;
    std::string Message;
  };
  const Failure& LastFailure() const { return lastFailure_; }
  void ClearLastFailure() { lastFailure_ = {}; }

 protected:
  // The cores below expect an open connection and leave the transaction to their caller.
  int CreateTableIn(std::string_view table, const std::vector<std::string>& attributes,
                    const std::vector<std::string>& names);
  int AddMissingColumns(std::string_view table, const std::vector<std::string>& attributes,
                        const std::vector<std::string>& names, bool& added);
  int InsertRowsIn(std::string_view table, const std::vector<std::string>& attributes,
                   const std::vector<std::string>& names,
                   const std::vector<std::vector<std::string>>& fieldData);
  int TableExistsIn(std::string_view table, bool& exists);
  static int BindValue(Statement& stmt, int index, const DataValue& value);
  // Rolls back an open transaction, if any; used on every failure path of a write.
  void RollBackIfOpen();
  void LogFailure(std::string_view operation, int code);

 private:
  SqlCipherDatabase* database_ = nullptr;
  Failure lastFailure_;
};

}  // namespace af
