/*
 * Writes floating-point numbers as their shortest round-trip text and reads them back, with the
 * results and errors of the standard's functions. Writing goes through Shortest, which handles the
 * special values and gets decimal digits from Dragonbox, then PutDecimal, which lays them out in a
 * local buffer, then Put, which copies them out. Reading goes through Read, which lets fast_float
 * parse and then sorts out values beyond the type's range.
 */
#include "platform/codec/FloatText.h"

#include <dragonbox/dragonbox.h>
#include <fast_float/fast_float.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <system_error>

namespace af::FloatText {

namespace {

// Zero counts as one digit.
int DecimalDigits(uint64_t n) {
  int count = 1;
  while (n >= 10) {
    n /= 10;
    ++count;
  }
  return count;
}

// Copies all of the text or nothing, and adds no terminating zero.
std::to_chars_result Put(char* first, char* last, std::string_view text) {
  if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

// The exact whole number a floating-point value of at most 2^127 holds.
template <typename Float>
unsigned __int128 ExactWhole(Float value) {
  // frexp gives a fraction in [0.5, 1), which ldexp turns into a whole mantissa of kBits bits. For
  // the double 10 that is 0.625 * 2^53 with exponent 4, and shifting right by 49 gives 10. The
  // right shift loses only zero bits as long as the value is whole.
  int exponent = 0;
  const Float fraction = std::frexp(value, &exponent);
  constexpr int kBits = std::numeric_limits<Float>::digits;
  const auto mantissa = static_cast<unsigned __int128>(std::ldexp(fraction, kBits));
  const int shift = exponent - kBits;
  return shift >= 0 ? mantissa << shift : mantissa >> -shift;
}

// `significand` (no trailing zeros) times ten to `exponent`, in the shorter of the two forms. A whole
// number written in the fixed form shows all its digits exactly, as the standard's does, not the
// shortest digits padded with zeros: `whole` gives them.
template <typename Float>
std::to_chars_result PutDecimal(char* first, char* last, bool negative, uint64_t significand, int exponent,
                                Float magnitude) {
  const int n = DecimalDigits(significand);

  // The lengths leave out the sign, which both forms share. 123 * 10^-5 takes 7 characters as
  // "0.00123" and 8 as "1.23e-03", so fixed wins; 1 * 10^5 takes 6 as "100000" but 5 as "1e+05".
  const int fixedLength = exponent >= 0 ? n + exponent : (n + exponent > 0 ? n + 1 : 2 - exponent);
  const int sciExponent = n - 1 + exponent;
  // The exponent has at least two digits, and three from 100 on.
  const int sciExponentDigits = std::max(2, DecimalDigits(static_cast<uint64_t>(std::abs(sciExponent))));
  const int sciLength = n + (n > 1 ? 1 : 0) + 2 + sciExponentDigits;

  char text[400];
  int at = 0;
  if (negative) text[at++] = '-';
  char digits[48];
  // Example: 2^70 has the shortest digits 11805916207174113 and exponent 5. Both forms take 22
  // characters, so the tie goes to fixed, which must read 1180591620717411303424 and not end in
  // 300000.
  if (fixedLength <= sciLength && exponent > 0) {
    // Below 10^(n + 6) with at most 17 shortest digits: well within 128 bits.
    unsigned __int128 whole = ExactWhole(magnitude);
    int count = 0;
    char reversed[48];
    do {
      reversed[count++] = static_cast<char>('0' + static_cast<int>(whole % 10));
      whole /= 10;
    } while (whole != 0);
    for (int i = 0; i < count; ++i) text[at++] = reversed[count - 1 - i];
    return Put(first, last, std::string_view(text, at));
  }
  // Filled from the last digit back. This uses up `significand`, so only `digits` and `n` serve
  // from here on.
  for (int i = n - 1; i >= 0; --i, significand /= 10) digits[i] = static_cast<char>('0' + significand % 10);
  if (fixedLength <= sciLength) {
    // Positive exponents in the fixed form have already returned above.
    if (exponent == 0) {
      std::memcpy(text + at, digits, n);
      at += n;
    } else if (n + exponent > 0) {
      // The point falls inside the digits: 12345 * 10^-2 has 3 whole digits and gives "123.45".
      const int whole = n + exponent;
      std::memcpy(text + at, digits, whole);
      at += whole;
      text[at++] = '.';
      std::memcpy(text + at, digits + whole, n - whole);
      at += n - whole;
    } else {
      text[at++] = '0';
      text[at++] = '.';
      std::memset(text + at, '0', -(n + exponent));
      at += -(n + exponent);
      std::memcpy(text + at, digits, n);
      at += n;
    }
  } else {
    text[at++] = digits[0];
    if (n > 1) {
      text[at++] = '.';
      std::memcpy(text + at, digits + 1, n - 1);
      at += n - 1;
    }
    text[at++] = 'e';
    text[at++] = sciExponent < 0 ? '-' : '+';
    // This is the size of the exponent and hides the parameter of the same name.
    const int magnitude = std::abs(sciExponent);
    for (int i = sciExponentDigits - 1, m = magnitude; i >= 0; --i, m /= 10)
      text[at + i] = static_cast<char>('0' + m % 10);
    at += sciExponentDigits;
  }
  return Put(first, last, std::string_view(text, at));
}

template <typename Float>
std::to_chars_result Shortest(char* first, char* last, Float value) {
  // signbit also sees the sign of -0 and of a NaN, which a comparison with zero would miss.
  const bool negative = std::signbit(value);
  if (std::isnan(value)) return Put(first, last, negative ? "-nan" : "nan");
  if (std::isinf(value)) return Put(first, last, negative ? "-inf" : "inf");
  // Infinities, NaNs and zeros must be gone before Dragonbox, which takes only finite, nonzero
  // values.
  if (value == 0) return Put(first, last, negative ? "-0" : "0");
  const auto decimal = jkj::dragonbox::to_decimal(std::fabs(value));
  return PutDecimal(first, last, negative, decimal.significand, decimal.exponent, std::fabs(value));
}

// Each flag is tested against its full mask. `general` is fixed and scientific together, so it
// sets both.
fast_float::chars_format Format(std::chars_format format) {
  int out = 0;
  if ((format & std::chars_format::scientific) == std::chars_format::scientific)
    out |= fast_float::scientific;
  if ((format & std::chars_format::fixed) == std::chars_format::fixed) out |= fast_float::fixed;
  if ((format & std::chars_format::hex) == std::chars_format::hex) out |= fast_float::hex;
  return static_cast<fast_float::chars_format>(out);
}

// Tells a written zero from a value too small for the type: "0.00e5" is zero, "1e-999" is not.
// Digits after the exponent sign letter don't count.
bool IsZeroText(const char* first, const char* last) {
  for (const char* p = first; p != last; ++p) {
    if (*p == 'e' || *p == 'E') break;
    if (*p >= '1' && *p <= '9') return false;
  }
  return true;
}

// The standard reports a text whose value lies beyond the type's range, either way, as out of range
// and leaves the value untouched; the parser gives infinity or zero for those.
template <typename Float>
std::from_chars_result Read(const char* first, const char* last, Float& value, std::chars_format format) {
  // Parsed into a local, so that every error return leaves the caller's value as it was.
  Float parsed{};
  const auto result = fast_float::from_chars(first, last, parsed, Format(format));
  if (result.ec != std::errc()) return {result.ptr, result.ec};
  const char* digits = first + (first != last && *first == '-' ? 1 : 0);
  // A spelled-out "inf" or "nan" is a valid value, so its infinity must not be taken for an
  // overflow such as "1e999".
  const bool spelledOut =
      digits != last && (*digits == 'i' || *digits == 'I' || *digits == 'n' || *digits == 'N');
  if (!spelledOut) {
    if (std::isinf(parsed)) return {result.ptr, std::errc::result_out_of_range};
    if (parsed == 0 && !IsZeroText(digits, result.ptr)) return {result.ptr, std::errc::result_out_of_range};
  }
  value = parsed;
  return {result.ptr, std::errc()};
}

}  // namespace

std::to_chars_result ToChars(char* first, char* last, double value) {
  return Shortest(first, last, value);
}

// Kept apart from double because the shortest digits depend on the type: 0.1f gives "0.1", but
// widened to double it would give "0.10000000149011612".
std::to_chars_result ToChars(char* first, char* last, float value) {
  return Shortest(first, last, value);
}

std::from_chars_result FromChars(const char* first, const char* last, double& value,
                                 std::chars_format format) {
  return Read(first, last, value, format);
}

// The range is the float's own: "1e39" is out of range here but fine as a double.
std::from_chars_result FromChars(const char* first, const char* last, float& value,
                                 std::chars_format format) {
  return Read(first, last, value, format);
}

}  // namespace af::FloatText
