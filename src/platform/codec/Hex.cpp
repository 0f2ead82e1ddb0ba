/*
 * Writes bytes as lowercase hex digits, high half first, and reads digits of either case back,
 * reporting odd lengths and foreign characters as errors.
 */
#include "platform/codec/Hex.h"

namespace af {

namespace {

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string Hex::Encode(ByteView bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 0x0f]);
  }
  return out;
}

Result<Bytes> Hex::Decode(std::string_view digits) {
  // An even length also keeps `i + 1` inside the text below.
  if (digits.size() % 2 != 0) return Fail("hex text of odd length " + std::to_string(digits.size()));
  Bytes out;
  out.reserve(digits.size() / 2);
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    const int hi = DigitValue(digits[i]);
    const int lo = DigitValue(digits[i + 1]);
    // Names the first bad digit of the pair: "0g" reports position 1.
    if (hi < 0 || lo < 0) return Fail("not a hex digit at position " + std::to_string(hi < 0 ? i : i + 1));
    out.push_back(static_cast<std::uint8_t>(hi << 4 | lo));
  }
  return out;
}

}  // namespace af
