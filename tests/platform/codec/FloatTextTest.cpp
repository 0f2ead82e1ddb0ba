// The floating-point text conversions for standard libraries without them must write and read
// exactly what this machine's standard library does: a number written on one platform is read on
// the other (the database, the stored settings, the master's columns).
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "platform/codec/FloatText.h"

namespace af {
namespace {

// The text one of the two writers gives.
template <typename Float, typename Writer>
std::string Written(Float value, Writer write) {
  // Shortest round-trip text of a double takes at most 24 characters, as in
  // -2.2250738585072014e-308, so 64 leaves room for both writers.
  char buffer[64];
  const auto [end, ec] = write(buffer, buffer + sizeof buffer, value);
  EXPECT_EQ(ec, std::errc());
  // The writers add no terminating zero; the returned end pointer alone marks where the text
  // stops.
  return std::string(buffer, end);
}

template <typename Float>
std::string Ours(Float value) {
  return Written(value, [](char* first, char* last, Float v) { return FloatText::ToChars(first, last, v); });
}

template <typename Float>
std::string Standard(Float value) {
  // std::to_chars is an overload set, so its bare name cannot be deduced as Writer. The typed
  // parameter v makes the lambda pick the overload for Float.
  return Written(value, [](char* first, char* last, Float v) { return std::to_chars(first, last, v); });
}

TEST(FloatText, WritesWhatTheStandardWritesForTheFormsThatDiffer) {
  // Fixed against scientific at their crossing lengths, signs, zeros, the limits, the specials.
  const double cases[] = {0.0,
                          -0.0,
                          1.0,
                          -1.0,
                          0.5,
                          0.1,
                          0.0001,
                          0.001,
                          1e-5,
                          123.456,
                          100.0,
                          1e15,
                          1e16,
                          1e17,
                          1.5e16,
                          12345678,
                          1e21,
                          1e22,
                          1e23,
                          1e-7,
                          1.25e-7,
                          5e-324,
                          1.7976931348623157e308,
                          2.2250738585072014e-308,
                          3.0e-10,
                          9.5,
                          30.0,
                          0.3,
                          1234567890123456789.0,
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(),
                          std::nan("")};
  // Comparing texts tells 0 from -0 and lets NaN match itself, which comparing numbers would not.
  // The shorter form wins and a tie goes to fixed: 0.001 and 1e-03 both take five characters, so
  // 0.001 is written, while 0.0001 takes six against five and becomes 1e-04.
  for (double value : cases) EXPECT_EQ(Ours(value), Standard(value)) << "for " << Standard(value);
  const float floats[] = {0.0f, 1.0f, 0.1f, 1e-5f, 3.4028235e38f, 1e-45f, 16777216.0f, 0.3f, 1e7f, 1e8f};
  // A float needs only the digits that single it out among floats: 0.1f must give 0.1, while the
  // same value widened to double would need 0.10000000149011612.
  for (float value : floats) EXPECT_EQ(Ours(value), Standard(value)) << "for " << Standard(value);
}

TEST(FloatText, WritesWhatTheStandardWritesForRandomBitPatterns) {
  // The standard fixes this generator's output for a given seed, so both writers meet the same bit
  // patterns on each run.
  std::mt19937_64 random(20261226);
  for (int i = 0; i < 20000; ++i) {
    // Raw bits spread evenly over the exponents, subnormals included. About one pattern in 2048
    // has all exponent bits set and is almost surely a NaN, so the texts for NaNs are compared
    // here too.
    const double d = std::bit_cast<double>(random());
    ASSERT_EQ(Ours(d), Standard(d));
    // bit_cast needs equal sizes, so the draw is cut to its low 32 bits.
    const float f = std::bit_cast<float>(static_cast<uint32_t>(random()));
    ASSERT_EQ(Ours(f), Standard(f));
    // Numbers of everyday sizes (prices, seconds, positions) too, which random bits rarely give.
    const double everyday =
        std::ldexp(static_cast<double>(random() % 1000000), -static_cast<int>(random() % 30));
    // The value is a whole number below 1000000 divided by a power of two up to 2^29, which a
    // double holds exactly: 3 over 2^2 gives 0.75.
    ASSERT_EQ(Ours(everyday), Standard(everyday));
  }
}

TEST(FloatText, RefusesABufferTooShortAsTheStandardDoes) {
  // 123.456 needs seven characters and only four fit.
  char buffer[4];
  const auto [end, ec] = FloatText::ToChars(buffer, buffer + sizeof buffer, 123.456);
  EXPECT_EQ(ec, std::errc::value_too_large);
  // On failure the standard returns the end of the buffer and leaves its contents unspecified, so
  // the characters written are not checked.
  EXPECT_EQ(end, buffer + sizeof buffer);
}

TEST(FloatText, ReadsWhatTheStandardReadsWithTheSameErrors) {
  // These cover what std::from_chars treats differently from strtod, such as a leading plus or
  // space, and numbers followed by text that must be left unread.
  const char* texts[] = {"0",
                         "-0",
                         "1.5",
                         "1e10",
                         "1E-3",
                         ".5",
                         "5.",
                         "+1",
                         " 1",
                         "",
                         "-",
                         "e5",
                         "1e",
                         "1e+",
                         "inf",
                         "-inf",
                         "nan",
                         "infinity",
                         "1e400",
                         "-1e400",
                         "1e-400",
                         "0e999",
                         "0.000",
                         "12abc",
                         "1.2.3",
                         "0x1p3",
                         "4.9e-324",
                         "2.4e-324",
                         "1.7976931348623157e308",
                         "1.7976931348623159e308"};
  for (const char* text : texts) {
    const std::string_view t(text);
    // No text in the table reads as -7, so a reader that stores something where the other leaves
    // its variable alone shows up in the value comparison below.
    double ours = -7, standard = -7;
    const auto a = FloatText::FromChars(t.data(), t.data() + t.size(), ours);
    const auto b = std::from_chars(t.data(), t.data() + t.size(), standard);
    EXPECT_EQ(a.ec, b.ec) << "for \"" << text << "\"";
    // The offset is how much was consumed. An incomplete exponent is not part of the number, so
    // 1e+ stops after one character, and 1.2.3 stops after three.
    EXPECT_EQ(a.ptr - t.data(), b.ptr - t.data()) << "for \"" << text << "\"";
    // NaN never equals itself and its bits may differ between readers, so being NaN is enough.
    // Other results are compared bit by bit, because == would accept 0 for -0.
    if (std::isnan(standard))
      EXPECT_TRUE(std::isnan(ours)) << "for \"" << text << "\"";
    else
      EXPECT_EQ(std::bit_cast<uint64_t>(ours), std::bit_cast<uint64_t>(standard)) << "for \"" << text << "\"";
  }
}

TEST(FloatText, ReadsBackEveryWrittenNumberExactly) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    const double d = std::bit_cast<double>(random());
    // Infinities and NaNs are left out: a NaN's text need not carry its payload bits, so the exact
    // comparison below could not hold for it.
    if (!std::isfinite(d)) continue;
    const std::string text = Ours(d);
    double back = 0;
    const auto [end, ec] = FloatText::FromChars(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(ec, std::errc()) << text;
    // The whole text must be consumed; stopping early, say before the exponent, would otherwise
    // count as success.
    ASSERT_EQ(end, text.data() + text.size()) << text;
    ASSERT_EQ(std::bit_cast<uint64_t>(back), std::bit_cast<uint64_t>(d)) << text;
  }
}

}  // namespace
}  // namespace af
