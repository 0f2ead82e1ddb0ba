#pragma once
// One row of a query result: a map from column name to the value the database returned. Integers are
// carried at their full 64 bits, so a record field decides for itself whether a value fits it.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace af {

// A column value as stored: absent (null), integer, real, text or bytes.
using DataValue = std::variant<std::monostate, int64_t, double, std::string, std::vector<std::uint8_t>>;

class DataRow {
 public:
  // The value under `column`; absent when the row has no such column.
  const DataValue& operator[](std::string_view column) const;
  bool Has(std::string_view column) const;
  // Sets the value of `column`, adding the column when the row does not hold it yet.
  void Set(std::string_view column, DataValue value);
  std::size_t Size() const { return values_.size(); }

 private:
  std::map<std::string, DataValue, std::less<>> values_;
};

}  // namespace af
