#pragma once
// Writing JSON text by hand for the files the outside services leave in the data directory: a string
// literal with every character that JSON requires escaped.
#include <string>
#include <string_view>

namespace af {

struct JsonText {
  // Appends `text` as a quoted JSON string; control characters become \uXXXX escapes.
  static void AppendString(std::string& out, std::string_view text);
  static std::string Quote(std::string_view text);
};

}  // namespace af
