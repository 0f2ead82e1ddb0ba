#pragma once
// Floating-point numbers to and from text, exactly as the standard's <charconv> does it: the
// shortest text that reads back to the same value (fixed or scientific, whichever is shorter, fixed
// on a tie), and the locale-free reading with its errors. For standard libraries that lack the
// floating-point overloads (the web build's); elsewhere the standard's own are used.
#include <charconv>

namespace af::FloatText {

std::to_chars_result ToChars(char* first, char* last, double value);
std::to_chars_result ToChars(char* first, char* last, float value);
std::from_chars_result FromChars(const char* first, const char* last, double& value,
                                 std::chars_format format = std::chars_format::general);
std::from_chars_result FromChars(const char* first, const char* last, float& value,
                                 std::chars_format format = std::chars_format::general);

}  // namespace af::FloatText
