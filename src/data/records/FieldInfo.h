#pragma once
// Describes one column of a record type, so that the data layer can read and write a record's public
// fields by position (column i of a table is Fields()[i] of its record type).
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace af {

// The stored kind of a field. Enumeration fields are stored as their integer value, so they are Int32.
enum class FieldKind { Int32, Int64, Float32, Bool, Text };

// A field value on its way to or from storage: monostate is an absent text, int64_t carries every
// integer kind (so 64-bit fields never pass through a 32-bit value), double carries floats.
using FieldValue = std::variant<std::monostate, int64_t, double, bool, std::string>;

struct FieldInfo {
  std::string_view Name;    // "GameStartedAt"
  std::string_view Column;  // "game_started_at"
  FieldKind Kind;
  FieldValue (*Get)(const void* record);
  // Writes a value into the field. Returns false, leaving the field unchanged, when the value does not
  // fit the field: an integer outside the int32 range for an Int32 field, a double with a fractional
  // part for an integer field, a text for a number field, a number for a text field, and so on.
  // Integers widen to Int64 and Float32 fields; a Bool field takes the integers 0 and 1.
  bool (*Set)(void* record, const FieldValue& v);
};

}  // namespace af
