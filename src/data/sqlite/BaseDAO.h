#pragma once
// The shared table reader and master-table writer: queries on TableName read into a DataTable, and the
// replacement of downloaded master tables, all in one transaction.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/sqlite/AbstructDAO.h"
#include "data/sqlite/DataTable.h"
#include "data/sqlite/TableData.h"

namespace af {

class BaseDAO : public AbstructDAO {
 public:
  // Runs `query` with `parameters` bound in order and reads all its rows. A query that cannot run gives an
  // empty table whose ResultCode says why.
  DataTable ExecuteQuery(std::string_view query, const std::vector<DataValue>& parameters = {});
  // The rows of TableName whose id equals `id` (bound as an integer when it is one, else as a text).
  DataTable GetDataById(std::string_view id);
  DataTable GetAllData();
  // Drops TableName; true only when a table was dropped.
  bool DropTable();
  // The highest id of TableName (0 for an empty table); the code of the query otherwise.
  int MaxId(int64_t& maxId);
  // Deletes the rows of TableName with these ids, in one transaction.
  int DeleteByIds(const std::vector<int64_t>& ids);

  // Replaces each table in `tables` (drop, create from its names and attributes, insert its rows) in one
  // transaction: any failure rolls every table back and returns non-zero. Every attribute must be one of
  // the four binder forms and every name writable (IsWritableMasterTableName); tables not named keep their
  // stored contents. TableName is not used.
  int ReplaceTables(const std::vector<TableData>& tables);

  // "ok" for a sound database file, otherwise the problems found.
  std::string IntegrityCheck();

  // Whether a master download may write a table of this name: never a player table, never one of the
  // engine's own "sqlite_" tables, never an empty name.
  static bool IsWritableMasterTableName(std::string_view name);
};

}  // namespace af
