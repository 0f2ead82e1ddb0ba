// Hexadecimal texts as the key file holds the server-time key and vector.
#include <gtest/gtest.h>

#include "platform/codec/Hex.h"

namespace af {
namespace {

TEST(Hex, DecodesEitherCaseAndEncodesLowerCase) {
  auto decoded = Hex::Decode("00ff10Ab");
  ASSERT_TRUE(decoded) << decoded.Error();
  EXPECT_EQ(decoded.Value(), (Bytes{0x00, 0xff, 0x10, 0xab}));
  EXPECT_EQ(Hex::Encode(decoded.Value()), "00ff10ab");
  EXPECT_TRUE(Hex::Decode("").Ok());
}

TEST(Hex, RefusesOddLengthsAndOtherCharacters) {
  for (const char* text : {"0", "abc", "0g", "zz", "0x00", " 00", "00 "})
    EXPECT_FALSE(Hex::Decode(text)) << text;
}

}  // namespace
}  // namespace af
