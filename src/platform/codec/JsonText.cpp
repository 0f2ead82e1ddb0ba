/*
 * Builds a JSON string literal byte by byte; Quote is AppendString on an empty string, so a caller
 * assembling a larger document can append in place.
 */
#include "platform/codec/JsonText.h"

#include <cstdio>

namespace af {

void JsonText::AppendString(std::string& out, std::string_view text) {
  out.push_back('"');
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
  }
  out.push_back('"');
}

std::string JsonText::Quote(std::string_view text) {
  std::string out;
  AppendString(out, text);
  return out;
}

}  // namespace af
