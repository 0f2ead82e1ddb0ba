#pragma once
// A small read-only JSON tree for data files that are read once and kept (prefabs, resource
// tables): members stay in document order, numbers are doubles.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/codec/Result.h"

namespace af {

struct JsonValue {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  Kind kind = Kind::Null;
  bool boolean = false;
  double number = 0;
  std::string text;
  std::vector<JsonValue> items;                            // Array
  std::vector<std::pair<std::string, JsonValue>> members;  // Object, in document order

  bool IsNull() const { return kind == Kind::Null; }
  bool IsObject() const { return kind == Kind::Object; }
  bool IsArray() const { return kind == Kind::Array; }
  // The member named `key` of an object, or null when absent (or when this is not an object).
  const JsonValue* Find(std::string_view key) const;

  // Parses a whole document; the error names the position and what is wrong.
  static Result<JsonValue> Parse(std::string_view text);
};

}  // namespace af
