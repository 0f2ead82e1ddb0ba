#pragma once
// The floating-point overloads of std::to_chars and std::from_chars, which the web build's standard
// library does not have, over platform/codec/FloatText (the same text as the desktop's library).
// The web build includes this header in every file, so the game's code is the same on both.
#include <charconv>

#include "platform/codec/FloatText.h"

namespace std {

inline to_chars_result to_chars(char* first, char* last, double value) {
  return af::FloatText::ToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
  return af::FloatText::ToChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format format = chars_format::general) {
  return af::FloatText::FromChars(first, last, value, format);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format format = chars_format::general) {
  return af::FloatText::FromChars(first, last, value, format);
}

}  // namespace std
