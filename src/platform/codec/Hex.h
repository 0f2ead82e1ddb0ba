#pragma once
// Bytes written as hexadecimal digits, two per byte, as the key file holds the server-time key
// and initialisation vector.
#include <string>
#include <string_view>

#include "platform/codec/Bytes.h"
#include "platform/codec/Result.h"

namespace af {

struct Hex {
  // Lower-case digits.
  static std::string Encode(ByteView bytes);
  // Accepts either case; an odd length or any other character is an error.
  static Result<Bytes> Decode(std::string_view digits);
};

}  // namespace af
