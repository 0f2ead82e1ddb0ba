#pragma once
// Standard Base64 (RFC 4648 alphabet with "=" padding), as the server-time answer carries its
// ciphertext.
#include <string>
#include <string_view>

#include "platform/codec/Bytes.h"
#include "platform/codec/Result.h"

namespace af {

struct Base64 {
  static std::string Encode(ByteView bytes);
  // Strict: the length is a multiple of four, only the alphabet appears, and "=" only as the last
  // one or two characters. Line breaks and spaces are errors.
  static Result<Bytes> Decode(std::string_view text);
};

}  // namespace af
