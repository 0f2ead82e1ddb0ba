// Base64 as the server-time answer carries it: the standard vectors, every byte value, and strict
// refusal of text that is not canonical Base64.
#include <gtest/gtest.h>

#include "platform/codec/Base64.h"

namespace af {
namespace {

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(Base64::Encode(AsBytes(plain)), encoded) << plain;
    auto decoded = Base64::Decode(encoded);
    ASSERT_TRUE(decoded) << encoded << ": " << decoded.Error();
    EXPECT_EQ(ToText(decoded.Value()), plain);
  }
}

TEST(Base64, RoundTripsEveryByteValueAtEveryPaddingLength) {
  Bytes all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<uint8_t>(i));
  for (std::size_t cut = 0; cut < 3; ++cut) {
    Bytes data(all.begin(), all.end() - static_cast<long>(cut));
    auto decoded = Base64::Decode(Base64::Encode(data));
    ASSERT_TRUE(decoded) << decoded.Error();
    EXPECT_EQ(decoded.Value(), data);
  }
}

TEST(Base64, RefusesTextThatIsNotStrictBase64) {
  const char* cases[] = {
      "Zm9",       // not whole groups of four
      "Zm9v\n",    // a line break
      "Zm 9v",     // a space
      "Zm=v",      // padding inside a group
      "Zg==Zm9v",  // padding before the end
      "Z===",      // three padding characters
      "====",      // nothing but padding
      "Zm9*",      // a character outside the alphabet
      "Zm9v-_==",  // the URL-safe alphabet
  };
  for (const char* text : cases) EXPECT_FALSE(Base64::Decode(text)) << text;
}

}  // namespace
}  // namespace af
