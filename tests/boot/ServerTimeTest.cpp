// The server-time answer: a good one sets the clock to the server's time in Japan; a malformed one
// changes nothing.
#include "boot/ServerTime.h"

#include <gtest/gtest.h>

#include "base/ZnTimeUtil.h"
#include "platform/codec/Aes256Cbc.h"
#include "platform/codec/Base64.h"
#include "platform/codec/Bytes.h"

namespace af {
namespace {

// Hex text, as EncryptHex takes it: 64 digits give the 32 bytes of an AES-256 key, and the 32
// digits of kIv one 16-byte block.
constexpr const char* kKey = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
constexpr const char* kIv = "f0e0d0c0b0a090807060504030201000";

// Builds a body that Parse can open: the plaintext is encrypted, Base64-coded and put in "st". The
// mn text goes in without quotes, so a caller can pass a JSON boolean, a number, or a text that
// brings its own quotes.
std::string Answer(const std::string& plaintext, const std::string& mn = "false") {
  auto cipher = Aes256Cbc::EncryptHex(kKey, kIv, AsBytes(plaintext));
  return R"({"st":")" + Base64::Encode(cipher.Value()) + R"(","mn":)" + mn + "}";
}

TEST(ServerTime, ReadsTheEncryptedTimeAndTheMaintenanceFlag) {
  auto a = ServerTime::Parse(Answer("1700000000.75"), kKey, kIv);
  ASSERT_TRUE(a) << a.Error();
  EXPECT_DOUBLE_EQ(a.Value().ServerTime, 1700000000.75);
  EXPECT_FALSE(a.Value().Maintenance);
  for (const char* mn : {"true", "1", "\"1\""}) {
    auto m = ServerTime::Parse(Answer("5", mn), kKey, kIv);
    ASSERT_TRUE(m) << mn;
    EXPECT_TRUE(m.Value().Maintenance) << mn;
  }
}

TEST(ServerTime, MalformedAnswersAreFailures) {
  // Differs from kKey in the first byte only, so the key is still well formed and the refusal has
  // to come from what the decryption yields.
  const std::string wrongKey = "ff0102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
  struct Case {
    const char* what;
    std::string body;
    // Rows that give no third value are opened with the right key, so their own fault is what
    // fails them.
    std::string key = kKey;
  } cases[] = {
      {"not JSON", "st="},
      {"no st", R"({"mn":false})"},
      {"st not text", R"({"st":5})"},
      {"not Base64", R"({"st":"***"})"},
      {"not a number", Answer("soon")},
      {"trailing text", Answer("1700000000 UTC")},
      {"wrong key", Answer("1700000000"), wrongKey},
  };
  for (const auto& c : cases) EXPECT_FALSE(ServerTime::Parse(c.body, c.key, kIv)) << c.what;
}

}  // namespace
}  // namespace af
