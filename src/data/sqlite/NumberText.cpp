/*
 * Converts numbers to and from text with the locale-independent charconv functions. Both parsers
 * trim blanks, drop one plus sign and then require from_chars to consume all that remains. They
 * write the out parameter only on success, so a caller's default survives a failure.
 */
#include "data/sqlite/NumberText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace af::number_text {
namespace {

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

// from_chars takes a leading "-" but not a "+"; the invariant form allows both.
std::string_view DropPlus(std::string_view text) {
  // The character after the plus is checked so that "+-5" keeps its plus and fails in from_chars
  // instead of being read as -5.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  return text;
}

}  // namespace

bool ParseInteger(std::string_view text, int64_t& out) {
  text = DropPlus(Trim(text));
  if (text.empty()) return false;
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  out = value;
  return true;
}

bool ParseReal(std::string_view text, double& out) {
  text = DropPlus(Trim(text));
  if (text.empty()) return false;
  double value = 0;
  const auto [end, ec] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // from_chars accepts "inf" and "nan", so the finite check is what refuses them.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

std::string FormatInteger(int64_t value) {
  // An int64_t takes at most 20 characters with its sign. to_chars writes no terminator, so the
  // string is cut at the end pointer.
  char buffer[24];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string FormatFloat(float value) {
  if (!std::isfinite(value)) return "0";
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace af::number_text
