// The master text scrambling: it works on UTF-16 code units (so non-ASCII text differs from a
// byte-wise exclusive-or), applying it twice restores the text, and invalid UTF-8 is refused.
#include <gtest/gtest.h>

#include "platform/codec/Hex.h"
#include "platform/codec/Scramble.h"

namespace af {
namespace {

// Expected bytes computed independently, by encoding to UTF-16, combining each unit with 90 and
// encoding back.
TEST(Scramble, CombinesEachUtf16CodeUnitWithTheConstant) {
  const std::pair<const char*, const char*> cases[] = {
      {"{\"a\":1}", "21783b78606b27"},
      {"\xc3\xa9", "c2b3"},                          // U+00E9 becomes U+00B3, not the bytes 99 f3
      {"\xe6\x97\xa5\xe6\x9c\xac", "e696bfe69db6"},  // two characters outside Latin-1
      {"\xf0\x9f\x98\x80", "f0a9b99a"},              // a surrogate pair: both halves change
  };
  for (const auto& [text, expectedHex] : cases) {
    auto scrambled = Scramble::Apply(text, 90);
    ASSERT_TRUE(scrambled) << expectedHex << ": " << scrambled.Error();
    EXPECT_EQ(Hex::Encode(AsBytes(scrambled.Value())), expectedHex);
  }
}

TEST(Scramble, AppliedTwiceGivesTheTextBackForEveryConstant) {
  const std::string text =
      "{\"word\":[\"Z\",\"caf\xc3\xa9\",\"\xe6\x97\xa5\",\"\xf0\x9f\x98\x80\",\"\x7f\"]}";
  for (int key = 0; key < 256; ++key) {
    auto once = Scramble::Apply(text, static_cast<uint8_t>(key));
    ASSERT_TRUE(once) << key;
    auto twice = Scramble::Apply(once.Value(), static_cast<uint8_t>(key));
    ASSERT_TRUE(twice) << key << ": " << twice.Error();
    EXPECT_EQ(twice.Value(), text) << key;
  }
}

TEST(Scramble, RefusesInvalidUtf8) {
  const char* cases[] = {
      "\x80",              // a continuation byte with no lead
      "ab\xc3",            // a sequence cut short at the end
      "\xc3(",             // a lead byte followed by no continuation
      "\xc0\xaf",          // an overlong form of '/'
      "\xed\xa0\x80",      // an encoded surrogate
      "\xf4\x90\x80\x80",  // above U+10FFFF
      "\xff",              // never valid
  };
  for (const char* text : cases) EXPECT_FALSE(Scramble::Apply(text, 90)) << Hex::Encode(AsBytes(text));
}

TEST(Scramble, ParsesTheConstantFromItsSetting) {
  EXPECT_EQ(Scramble::ParseKey("90").Value(), 90);
  EXPECT_EQ(Scramble::ParseKey("0").Value(), 0);
  EXPECT_EQ(Scramble::ParseKey("255").Value(), 255);
  for (const char* text : {"", "256", "-1", "9a", " 90", "90 ", "0x5a"})
    EXPECT_FALSE(Scramble::ParseKey(text)) << '"' << text << '"';
}

}  // namespace
}  // namespace af
