#pragma once
// Raw bytes as the codecs, the HTTP client and the file store pass them around, and the two
// conversions to and from text that hold the same bytes.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace af {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline Bytes ToBytes(std::string_view text) {
  return Bytes(text.begin(), text.end());
}
inline std::string ToText(ByteView bytes) {
  return std::string(bytes.begin(), bytes.end());
}
inline ByteView AsBytes(std::string_view text) {
  return ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

}  // namespace af
