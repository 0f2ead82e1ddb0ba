/*
 * Turns JSON text into a tree of JsonValue nodes that own their strings. Parse leaves the reading
 * to simdjson, and Convert copies the result recursively, so nothing in the returned tree points
 * into the parser or the text. When simdjson refuses the text, ErrorLocator walks it again from
 * the start, and Position turns the byte offset it finds into a line and column for the message.
 */
#include "platform/codec/JsonValue.h"

#include <simdjson.h>

#include <cctype>
#include <cstddef>

namespace af {

namespace {

// Recurses once per nesting level, which simdjson's own depth limit bounds. Each getter matches
// the type just switched on.
JsonValue Convert(simdjson::dom::element e) {
  using simdjson::dom::element_type;
  JsonValue v;
  switch (e.type()) {
    case element_type::NULL_VALUE:
      break;
    case element_type::BOOL:
      v.kind = JsonValue::Kind::Bool;
      v.boolean = bool(e.get_bool());
      break;
    case element_type::INT64:
      v.kind = JsonValue::Kind::Number;
      // A double holds every integer only up to 2^53, so 9007199254740993 is stored as
      // 9007199254740992.
      v.number = static_cast<double>(int64_t(e.get_int64()));
      break;
    case element_type::UINT64:
      v.kind = JsonValue::Kind::Number;
      v.number = static_cast<double>(uint64_t(e.get_uint64()));
      break;
    case element_type::DOUBLE:
      v.kind = JsonValue::Kind::Number;
      v.number = double(e.get_double());
      break;
    case element_type::STRING:
      v.kind = JsonValue::Kind::String;
      v.text = std::string(std::string_view(e.get_string()));
      break;
    case element_type::ARRAY: {
      v.kind = JsonValue::Kind::Array;
      simdjson::dom::array arr = e.get_array();
      // Only a hint for the allocation: simdjson caps the count it reports for very large arrays,
      // and push_back grows past it.
      v.items.reserve(arr.size());
      for (auto item : arr) v.items.push_back(Convert(item));
      break;
    }
    case element_type::OBJECT: {
      v.kind = JsonValue::Kind::Object;
      simdjson::dom::object obj = e.get_object();
      v.members.reserve(obj.size());
      for (auto field : obj) v.members.emplace_back(std::string(field.key), Convert(field.value));
      break;
    }
  }
  return v;
}

// simdjson reports what is wrong but not where. When it refuses a document this walks the
// grammar once more to find the first offending byte, so that the message can point at it.
class ErrorLocator {
 public:
  explicit ErrorLocator(std::string_view text) : s_(text) {}

  // The offset of the first error and what was expected there; false when no error is found.
  bool Locate(size_t& offset, std::string& what) {
    Space();
    if (!Value(0)) {
      offset = at_;
      what = what_;
      return true;
    }
    Space();
    if (at_ < s_.size()) {
      offset = at_;
      what = "text after the end of the document";
      return true;
    }
    return false;
  }

 private:
  // Records the reason and returns false, which the callers pass straight up, so the first error
  // is the one reported. The position is wherever at_ stands, so a check must leave at_ on the
  // byte to point at.
  bool Error(const char* what) {
    what_ = what;
    return false;
  }
  void Space() {
    while (at_ < s_.size() && (s_[at_] == ' ' || s_[at_] == '\t' || s_[at_] == '\n' || s_[at_] == '\r'))
      ++at_;
  }
  // Compares only the word's own length: `trueish` passes here, and the leftover `ish` is then
  // reported as a missing comma or as text after the document.
  bool Literal(std::string_view word) {
    if (s_.substr(at_, word.size()) != word) return Error("an unknown word (expected true, false or null)");
    at_ += word.size();
    return true;
  }
  bool String() {
    const size_t open = at_;
    ++at_;  // the opening quote
    while (at_ < s_.size()) {
      unsigned char c = static_cast<unsigned char>(s_[at_]);
      if (c == '"') {
        ++at_;
        return true;
      }
      if (c < 0x20) return Error("a raw control character inside a string");
      if (c == '\\') {
        ++at_;
        // A backslash as the very last byte ends up as an unclosed string.
        if (at_ >= s_.size()) break;
        char e = s_[at_];
        if (e == 'u') {
          for (int i = 1; i <= 4; ++i)
            if (at_ + i >= s_.size() || !std::isxdigit(static_cast<unsigned char>(s_[at_ + i])))
              return Error("a \\u escape without four hex digits");
          // Moves from the u to the last hex digit; the shared step at the end of the loop goes
          // past it.
          at_ += 4;
        } else if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos) {
          return Error("an unknown escape in a string");
        }
      }
      ++at_;
    }
    at_ = open;  // the opening quote is the useful place to point at
    return Error("a string that is never closed");
  }
  bool Number() {
    size_t start = at_;
    if (s_[at_] == '-') ++at_;
    auto digits = [&] {
      size_t from = at_;
      while (at_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[at_]))) ++at_;
      return at_ > from;
    };
    // A leading zero stands alone: in `012` the number ends after the 0, and the caller reports
    // the 1.
    if (at_ < s_.size() && s_[at_] == '0') {
      ++at_;
    } else if (!digits()) {
      at_ = start;
      return Error("a malformed number");
    }
    if (at_ < s_.size() && s_[at_] == '.') {
      ++at_;
      if (!digits()) return Error("a number without digits after its decimal point");
    }
    if (at_ < s_.size() && (s_[at_] == 'e' || s_[at_] == 'E')) {
      ++at_;
      if (at_ < s_.size() && (s_[at_] == '+' || s_[at_] == '-')) ++at_;
      if (!digits()) return Error("a number without digits in its exponent");
    }
    return true;
  }
  bool Value(int depth) {
    // Value and Container call each other, so without this limit deeply nested text could exhaust
    // the stack.
    if (depth > 512) return Error("nesting that is too deep");
    if (at_ >= s_.size()) return Error("the end of the text where a value was expected");
    switch (s_[at_]) {
      case '{':
        return Container(depth, '}', true);
      case '[':
        return Container(depth, ']', false);
      case '"':
        return String();
      case 't':
        return Literal("true");
      case 'f':
        return Literal("false");
      case 'n':
        return Literal("null");
      default:
        if (s_[at_] == '-' || std::isdigit(static_cast<unsigned char>(s_[at_]))) return Number();
        return Error("something that is not a value");
    }
  }
  bool Container(int depth, char close, bool object) {
    ++at_;
    Space();
    // Only an empty container may close here. After a comma the loop demands another value or
    // member, so `[1,]` is reported at the bracket.
    if (at_ < s_.size() && s_[at_] == close) {
      ++at_;
      return true;
    }
    for (;;) {
      Space();
      if (object) {
        if (at_ >= s_.size() || s_[at_] != '"') return Error("a member name that is not a quoted string");
        if (!String()) return false;
        Space();
        if (at_ >= s_.size() || s_[at_] != ':') return Error("a member name not followed by ':'");
        ++at_;
        Space();
      }
      if (!Value(depth + 1)) return false;
      Space();
      if (at_ < s_.size() && s_[at_] == ',') {
        ++at_;
        continue;
      }
      if (at_ < s_.size() && s_[at_] == close) {
        ++at_;
        return true;
      }
      return Error(object ? "a missing ',' or '}'" : "a missing ',' or ']'");
    }
  }

  std::string_view s_;
  size_t at_ = 0;
  const char* what_ = "";
};

std::string Position(std::string_view text, size_t offset) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

// Searches in document order, so the first of several members with the same name wins. The pointer
// refers into `members` and lasts only as long as that vector is unchanged.
const JsonValue* JsonValue::Find(std::string_view key) const {
  if (kind != Kind::Object) return nullptr;
  for (const auto& [name, value] : members)
    if (name == key) return &value;
  return nullptr;
}

Result<JsonValue> JsonValue::Parse(std::string_view text) {
  // The parser owns the memory that `doc` refers to, so it must live until Convert has copied
  // everything.
  simdjson::dom::parser parser;
  simdjson::dom::element doc;
  // simdjson reads a little past the end of its input, so it gets a padded copy.
  simdjson::padded_string padded(text);
  if (auto err = parser.parse(padded).get(doc)) {
    size_t offset = 0;
    std::string what;
    if (ErrorLocator(text).Locate(offset, what))
      return Fail("JSON error at " + Position(text, offset) + ": " + what + " (" +
                  simdjson::error_message(err) + ")");
    // The locator checks grammar only, not for instance whether the bytes are valid UTF-8, so it
    // may find nothing to point at.
    return Fail(std::string("JSON error: ") + simdjson::error_message(err));
  }
  return Convert(doc);
}

}  // namespace af
