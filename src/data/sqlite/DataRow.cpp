/*
 * Lookups search with the string_view itself; a key string is built just when Set adds a new
 * column.
 */
#include "data/sqlite/DataRow.h"

#include <utility>

namespace af {

const DataValue& DataRow::operator[](std::string_view column) const {
  // Static, so the reference returned for a missing column stays valid after the call.
  static const DataValue kAbsent{};
  const auto it = values_.find(column);
  return it == values_.end() ? kAbsent : it->second;
}

bool DataRow::Has(std::string_view column) const {
  return values_.find(column) != values_.end();
}

void DataRow::Set(std::string_view column, DataValue value) {
  const auto it = values_.find(column);
  if (it != values_.end()) {
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(column), std::move(value));
  }
}

}  // namespace af
