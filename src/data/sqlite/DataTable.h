#pragma once
// The result of a query: its column names in result order and its rows. ResultCode tells a read that
// failed (the database is not open, the table is missing, the key is wrong) from one that found no rows.
#include <cstddef>
#include <string>
#include <vector>

#include "data/sqlite/DataRow.h"

namespace af {

class DataTable {
 public:
  std::vector<std::string> Columns;
  std::vector<DataRow> Rows;
  // 0 when the query ran to its end; otherwise the engine's code, and Columns and Rows hold what was read
  // before the failure.
  int ResultCode = 0;

  bool Ok() const { return ResultCode == 0; }
  DataRow& operator[](std::size_t index) { return Rows.at(index); }
  const DataRow& operator[](std::size_t index) const { return Rows.at(index); }

  // Appends a row mapping each column name to the value at the same position. Throws
  // std::invalid_argument when the number of values is not the number of columns.
  void AddRow(std::vector<DataValue> values);
};

}  // namespace af
