#pragma once
// A master download after parsing and validation: its tables, each with its column names,
// attribute texts and column-major value texts, ready to be written in one transaction.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/sqlite/TableData.h"

namespace af {

inline std::size_t RowCount(const TableData& t) {
  return t.FieldData.empty() ? 0 : t.FieldData[0].size();
}

struct MasterDocument {
  // Tables in document order. Tables whose array was empty are left out: the stored table stays.
  std::vector<TableData> Tables;
  const TableData* Find(std::string_view name) const {
    for (const auto& t : Tables)
      if (t.Name == name) return &t;
    return nullptr;
  }
};

}  // namespace af
