#pragma once
// The kind of a player-table column, which fixes its declared type.
#include <cstdint>

namespace af {

enum class EAttributeType : int32_t {
  PrimaryKey = 0,
  PrimaryKeyAutoincrement = 1,
  Integer = 2,
  Real = 3,
  Text = 4,
};

}  // namespace af
