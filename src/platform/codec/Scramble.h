#pragma once
// The scrambling of master texts shared with the content tools: the UTF-8 text is decoded to
// UTF-16 code units, every code unit is combined by exclusive-or with a one-byte constant, and the
// result is encoded as UTF-8 again. It works on code units, not bytes, so non-ASCII text differs
// from a byte-wise exclusive-or; applying it twice gives the text back.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/codec/Result.h"

namespace af {

struct Scramble {
  // Invalid UTF-8 (a stray or missing continuation byte, an overlong form, a surrogate, a code
  // point above U+10FFFF) is an error.
  static Result<std::string> Apply(std::string_view utf8, uint8_t key);
  // The constant as a build setting writes it: a decimal integer from 0 to 255.
  static Result<uint8_t> ParseKey(std::string_view text);
};

}  // namespace af
