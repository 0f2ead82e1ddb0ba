#pragma once
// A master download after parsing and validation: its tables, each with its column names,
// attribute texts and column-major value texts, ready to be written in one transaction.
#include <cstddef>
#include <string>
#include <vector>

namespace af {

struct MasterTable {
  std::string Name;
  std::vector<std::string> ColumnNames;
  std::vector<std::string> ColumnAttributes;
  // FieldData[c][r]: the text of row r in column c; every column holds RowCount texts.
  std::vector<std::vector<std::string>> FieldData;
  std::size_t RowCount = 0;
};

struct MasterDocument {
  // Tables in document order. Tables whose array was empty are left out: the stored table stays.
  std::vector<MasterTable> Tables;
  const MasterTable* Find(std::string_view name) const {
    for (const auto& t : Tables)
      if (t.Name == name) return &t;
    return nullptr;
  }
};

}  // namespace af
