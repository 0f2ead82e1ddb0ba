/*
 * Turns bytes into Base64 text and back, three bytes to four characters, through a 24-bit group
 * held in an integer. Encode indexes the alphabet directly; Decode uses a reverse table built from
 * the same alphabet at compile time.
 */
#include "platform/codec/Base64.h"

#include <array>

namespace af {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeReverse() {
  std::array<int8_t, 256> table{};
  // -1 marks characters outside the alphabet, "=" among them; 'A' gets 0 and '/' gets 63.
  for (auto& v : table) v = -1;
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
  return table;
}

constexpr auto kReverse = MakeReverse();

}  // namespace

std::string Base64::Encode(ByteView bytes) {
  std::string out;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const uint32_t n = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
    out.push_back(kAlphabet[n >> 18 & 63]);
    out.push_back(kAlphabet[n >> 12 & 63]);
    out.push_back(kAlphabet[n >> 6 & 63]);
    out.push_back(kAlphabet[n & 63]);
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    // The missing bytes count as zero bits: a lone 'M' (77) gives the indexes 19 and 16, so
    // "TQ==".
    uint32_t n = uint32_t(bytes[i]) << 16;
    if (rest == 2) n |= uint32_t(bytes[i + 1]) << 8;
    out.push_back(kAlphabet[n >> 18 & 63]);
    out.push_back(kAlphabet[n >> 12 & 63]);
    out.push_back(rest == 2 ? kAlphabet[n >> 6 & 63] : '=');
    out.push_back('=');
  }
  return out;
}

Result<Bytes> Base64::Decode(std::string_view text) {
  if (text.size() % 4 != 0) return Fail("Base64 text of length " + std::to_string(text.size()));
  std::size_t padding = 0;
  if (!text.empty() && text.back() == '=') padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
  Bytes out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    // Only the counted padding skips the table, so "=" anywhere else is an error: "A===" fails at
    // position 1.
    const std::size_t significant = last ? 4 - padding : 4;
    uint32_t n = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      int v = 0;
      if (k < significant) {
        v = kReverse[static_cast<unsigned char>(text[i + k])];
        if (v < 0) return Fail("not a Base64 character at position " + std::to_string(i + k));
      }
      // Padding shifts in zeros, which keeps the first byte at bits 16 to 23 in every group.
      n = n << 6 | static_cast<uint32_t>(v);
    }
    out.push_back(static_cast<uint8_t>(n >> 16));
    if (significant > 2) out.push_back(static_cast<uint8_t>(n >> 8));
    if (significant > 3) out.push_back(static_cast<uint8_t>(n));
  }
  return out;
}

}  // namespace af
