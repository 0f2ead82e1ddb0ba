/*
 * Builds rows by pairing values with column names by position, so Columns has to be filled before
 * the first AddRow.
 */
#include "data/sqlite/DataTable.h"

#include <stdexcept>
#include <utility>

namespace af {

void DataTable::AddRow(std::vector<DataValue> values) {
  if (values.size() != Columns.size()) {
    throw std::invalid_argument("The number of values in the row must match the number of column");
  }
  DataRow row;
  // With a repeated column name the later value wins.
  for (std::size_t i = 0; i < values.size(); ++i) row.Set(Columns[i], std::move(values[i]));
  Rows.push_back(std::move(row));
}

}  // namespace af
