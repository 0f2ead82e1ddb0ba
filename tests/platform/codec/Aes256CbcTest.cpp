// AES-256-CBC with PKCS#7 padding: the published test vector, padding lengths, and the failures a
// wrong key or damaged ciphertext must give instead of garbage.
#include <gtest/gtest.h>

#include "platform/codec/Aes256Cbc.h"
#include "platform/codec/Base64.h"
#include "platform/codec/Hex.h"

namespace af {
namespace {

// NIST SP 800-38A, F.2.5 (CBC-AES256.Encrypt), first block.
constexpr const char* kKeyHex = "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4";
constexpr const char* kIvHex = "000102030405060708090a0b0c0d0e0f";

Bytes FromHex(std::string_view hex) {
  return Hex::Decode(hex).Value();
}

TEST(Aes256Cbc, MatchesThePublishedVectorAndAddsAFullPaddingBlock) {
  const Bytes plain = FromHex("6bc1bee22e409f96e93d7e117393172a");
  auto cipher = Aes256Cbc::EncryptHex(kKeyHex, kIvHex, plain);
  ASSERT_TRUE(cipher) << cipher.Error();
  // A whole block of plaintext gains a whole block of padding.
  ASSERT_EQ(cipher.Value().size(), 32u);
  EXPECT_EQ(Hex::Encode(ByteView(cipher.Value()).first(16)), "f58c4c04d6e5f1ba779eabfb5f7bfbd6");
  auto back = Aes256Cbc::DecryptHex(kKeyHex, kIvHex, cipher.Value());
  ASSERT_TRUE(back) << back.Error();
  EXPECT_EQ(back.Value(), plain);
}

TEST(Aes256Cbc, RoundTripsEveryLengthAroundTheBlockSize) {
  const Bytes key = FromHex(kKeyHex);
  const Bytes iv = FromHex(kIvHex);
  for (std::size_t n = 0; n <= 33; ++n) {
    Bytes plain(n, static_cast<uint8_t>(n));
    auto cipher = Aes256Cbc::Encrypt(key, iv, plain);
    ASSERT_TRUE(cipher) << n;
    EXPECT_EQ(cipher.Value().size(), (n / 16 + 1) * 16) << n;
    auto back = Aes256Cbc::Decrypt(key, iv, cipher.Value());
    ASSERT_TRUE(back) << n << ": " << back.Error();
    EXPECT_EQ(back.Value(), plain) << n;
  }
}

// The server-time answer's path: decimal seconds, encrypted, then Base64.
TEST(Aes256Cbc, CarriesAServerTimeThroughBase64) {
  auto cipher = Aes256Cbc::EncryptHex(kKeyHex, kIvHex, AsBytes("1700000000.75"));
  ASSERT_TRUE(cipher);
  auto decoded = Base64::Decode(Base64::Encode(cipher.Value()));
  ASSERT_TRUE(decoded);
  auto plain = Aes256Cbc::DecryptHex(kKeyHex, kIvHex, decoded.Value());
  ASSERT_TRUE(plain);
  EXPECT_EQ(ToText(plain.Value()), "1700000000.75");
}

TEST(Aes256Cbc, RefusesBadKeysVectorsAndCiphertexts) {
  const Bytes key = FromHex(kKeyHex);
  const Bytes iv = FromHex(kIvHex);
  auto good = Aes256Cbc::Encrypt(key, iv, AsBytes("some plaintext"));
  ASSERT_TRUE(good);

  EXPECT_FALSE(Aes256Cbc::Encrypt(Bytes(16), iv, AsBytes("x"))) << "a 128-bit key";
  EXPECT_FALSE(Aes256Cbc::Encrypt(key, Bytes(8), AsBytes("x"))) << "a short vector";
  EXPECT_FALSE(Aes256Cbc::EncryptHex("xyz", kIvHex, AsBytes("x"))) << "a key that is not hex";
  EXPECT_FALSE(Aes256Cbc::Decrypt(key, iv, Bytes{})) << "an empty ciphertext";
  Bytes partial(good.Value().begin(), good.Value().end() - 1);
  EXPECT_FALSE(Aes256Cbc::Decrypt(key, iv, partial)) << "not whole blocks";

  // A wrong key garbles the last block, so its padding does not check out.
  Bytes otherKey = key;
  otherKey[0] ^= 1;
  EXPECT_FALSE(Aes256Cbc::Decrypt(otherKey, iv, good.Value())) << "a wrong key";
  Bytes damaged = good.Value();
  damaged.back() ^= 0x55;
  EXPECT_FALSE(Aes256Cbc::Decrypt(key, iv, damaged)) << "a damaged last block";
}

}  // namespace
}  // namespace af
