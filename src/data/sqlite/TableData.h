#pragma once
// One table as a master download delivers it, ready to replace the stored table of that name: column
// names, their attribute texts, and the values as texts, column-major (FieldData[c][r] is row r of
// column c; every column holds the same number of rows).
#include <string>
#include <vector>

namespace af {

struct TableData {
  std::string Name;
  std::vector<std::string> ColumnNames;
  std::vector<std::string> ColumnAttributes;
  std::vector<std::vector<std::string>> FieldData;
};

}  // namespace af
