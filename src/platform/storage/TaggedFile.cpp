/*
 * Turns a map of tags and texts into one sealed block of bytes and back. Seal serialises the map,
 * encrypts it and appends a MAC; Unseal checks the header, then the MAC, and only then decrypts
 * and parses. Both derive their keys from the password and the salt stored in the header, so
 * nothing is kept between calls. The remaining methods put file access around these two.
 */
#include "platform/storage/TaggedFile.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <array>
#include <cstring>

#include "platform/codec/Aes256Cbc.h"
#include "platform/storage/FileBytes.h"

namespace af {

namespace {

// File layout: magic (4) | format version (1) | salt (16) | vector (16) | ciphertext | MAC (32).
// The MAC covers every byte before it. The plaintext is a count followed by (tag, text) pairs,
// each a 32-bit little-endian length and its bytes.
constexpr std::array<uint8_t, 4> kMagic = {'A', 'F', 'T', 'F'};
constexpr uint8_t kFormatVersion = 1;
constexpr std::size_t kSaltSize = 16;
constexpr std::size_t kMacSize = 32;
// With the 16-byte vector this is 4 + 1 + 16 + 16 = 37, the offset at which the ciphertext starts.
constexpr std::size_t kHeaderSize = kMagic.size() + 1 + kSaltSize + Aes256Cbc::kIvSize;

// The destructor wipes both keys on every way out of Seal and Unseal, early failures included.
// OPENSSL_cleanse is used because a compiler may drop a plain memset on an object about to die.
struct Keys {
  std::array<uint8_t, Aes256Cbc::kKeySize> Cipher{};
  std::array<uint8_t, 32> Mac{};
  ~Keys() { OPENSSL_cleanse(this, sizeof(*this)); }
};

std::array<uint8_t, 32> Hmac(ByteView key, std::string_view data) {
  std::array<uint8_t, 32> out{};
  unsigned int length = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const uint8_t*>(data.data()),
       data.size(), out.data(), &length);
  return out;
}

// One PBKDF2 output block, then two keys drawn from it for their separate purposes: one derivation
// per read instead of one per key.
Result<void> DeriveKeys(std::string_view password, ByteView salt, Keys& keys) {
  if (password.empty()) return Fail("the tagged file needs a password");
  std::array<uint8_t, 32> master{};
  const int ok = PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                                   static_cast<int>(salt.size()), TaggedFile::kKeyDerivationRounds,
                                   EVP_sha256(), static_cast<int>(master.size()), master.data());
  if (ok != 1) return Fail("cannot derive the tagged file's keys");
  // The differing labels make two unrelated keys from one master. They are part of the format:
  // changing either makes existing files unreadable.
  keys.Cipher = Hmac(master, "antfeast tagged file: cipher key");
  keys.Mac = Hmac(master, "antfeast tagged file: MAC key");
  OPENSSL_cleanse(master.data(), master.size());
  return {};
}

std::array<uint8_t, kMacSize> ComputeMac(const Keys& keys, ByteView data) {
  std::array<uint8_t, kMacSize> mac{};
  unsigned int length = 0;
  HMAC(EVP_sha256(), keys.Mac.data(), static_cast<int>(keys.Mac.size()), data.data(), data.size(), mac.data(),
       &length);
  return mac;
}

// Lowest byte first: 300 becomes 2C 01 00 00. Only the low 32 bits are kept, hence the size check
// on tags and texts in Seal.
void PutLength(Bytes& out, std::size_t n) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(n >> (8 * i)));
}

bool TakeLength(ByteView in, std::size_t& at, std::size_t& n) {
  // Needs at <= in.size(), or the subtraction would wrap. That holds because `at` moves only past
  // bytes already checked.
  if (in.size() - at < 4) return false;
  n = 0;
  for (int i = 0; i < 4; ++i) n |= std::size_t(in[at + i]) << (8 * i);
  at += 4;
  return true;
}

bool TakeText(ByteView in, std::size_t& at, std::string& out) {
  std::size_t n = 0;
  // The length is compared with the bytes left before anything is copied, so a huge stored length
  // fails here without a huge allocation. On failure `at` may already be past the length, so the
  // caller must give up parsing.
  if (!TakeLength(in, at, n) || in.size() - at < n) return false;
  out.assign(reinterpret_cast<const char*>(in.data() + at), n);
  at += n;
  return true;
}

class CleansedBytes {
 public:
  Bytes& Get() { return bytes_; }
  ~CleansedBytes() {
    if (!bytes_.empty()) OPENSSL_cleanse(bytes_.data(), bytes_.size());
  }

 private:
  Bytes bytes_;
};

}  // namespace

Result<Bytes> TaggedFile::Seal(const Values& values, std::string_view password) {
  CleansedBytes plain;
  // The count comes first and tells Unseal how many pairs to read. A single pair "a" = "xy" takes
  // 4 + (4 + 1) + (4 + 2) = 15 bytes.
  PutLength(plain.Get(), values.size());
  for (const auto& [tag, text] : values) {
    if (tag.size() > 0xFFFFFFFFu || text.size() > 0xFFFFFFFFu)
      return Fail("a tag or text is too long to store");
    PutLength(plain.Get(), tag.size());
    plain.Get().insert(plain.Get().end(), tag.begin(), tag.end());
    PutLength(plain.Get(), text.size());
    plain.Get().insert(plain.Get().end(), text.begin(), text.end());
  }

  Bytes out(kHeaderSize);
  std::memcpy(out.data(), kMagic.data(), kMagic.size());
  out[kMagic.size()] = kFormatVersion;
  // Both pointers aim into `out`, so they must not be used after the ciphertext is appended, which
  // may move the buffer.
  uint8_t* salt = out.data() + kMagic.size() + 1;
  uint8_t* iv = salt + kSaltSize;
  // Salt and vector lie side by side in the header, so one draw fills both.
  if (RAND_bytes(salt, static_cast<int>(kSaltSize + Aes256Cbc::kIvSize)) != 1)
    return Fail("no random bytes for the tagged file");
  Keys keys;
  if (auto derived = DeriveKeys(password, ByteView(salt, kSaltSize), keys); !derived)
    return Fail(derived.Error());
  auto cipher = Aes256Cbc::Encrypt(keys.Cipher, ByteView(iv, Aes256Cbc::kIvSize), plain.Get());
  if (!cipher) return Fail(cipher.Error());
  out.insert(out.end(), cipher.Value().begin(), cipher.Value().end());
  // Computed once the ciphertext is in place, so it also covers the version, salt and vector in
  // the header.
  const auto mac = ComputeMac(keys, out);
  out.insert(out.end(), mac.begin(), mac.end());
  return out;
}

Result<TaggedFile::Values> TaggedFile::Unseal(ByteView sealed, std::string_view password) {
  // The plaintext holds at least the 4-byte count, so there is at least one cipher block: 37 + 16
  // + 32 = 85 bytes at minimum. This also keeps the slices below within bounds.
  if (sealed.size() < kHeaderSize + Aes256Cbc::kBlockSize + kMacSize ||
      std::memcmp(sealed.data(), kMagic.data(), kMagic.size()) != 0)
    return Fail("not a tagged file");
  // Checked before the key derivation, as the offsets below hold for this version only.
  if (sealed[kMagic.size()] != kFormatVersion)
    return Fail("a tagged file of unknown format " + std::to_string(sealed[kMagic.size()]));
  const ByteView salt = sealed.subspan(kMagic.size() + 1, kSaltSize);
  const ByteView iv = sealed.subspan(kMagic.size() + 1 + kSaltSize, Aes256Cbc::kIvSize);
  const ByteView signedPart = sealed.first(sealed.size() - kMacSize);
  const ByteView mac = sealed.last(kMacSize);
  Keys keys;
  if (auto derived = DeriveKeys(password, salt, keys); !derived) return Fail(derived.Error());
  const auto expected = ComputeMac(keys, signedPart);
  // Checked before anything is decrypted, in constant time.
  if (CRYPTO_memcmp(expected.data(), mac.data(), kMacSize) != 0)
    return Fail("the tagged file is damaged or altered, or the password is wrong");
  auto plainResult = Aes256Cbc::Decrypt(keys.Cipher, iv, signedPart.subspan(kHeaderSize));
  if (!plainResult) return Fail("the tagged file does not decrypt: " + plainResult.Error());
  CleansedBytes plain;
  plain.Get() = std::move(plainResult).Value();
  const ByteView in = plain.Get();

  Values values;
  std::size_t at = 0;
  std::size_t count = 0;
  if (!TakeLength(in, at, count)) return Fail("the tagged file's contents are malformed");
  // An overstated count ends at the first pair that runs past the data. Should a tag occur twice,
  // the later text wins.
  for (std::size_t i = 0; i < count; ++i) {
    std::string tag;
    std::string text;
    if (!TakeText(in, at, tag) || !TakeText(in, at, text))
      return Fail("the tagged file's contents are malformed");
    values.insert_or_assign(std::move(tag), std::move(text));
  }
  // Bytes left over mean the count and the contents disagree, so nothing is returned.
  if (at != in.size()) return Fail("the tagged file's contents are malformed");
  return values;
}

Result<TaggedFile::Values> TaggedFile::Read(const std::filesystem::path& path, std::string_view password) {
  auto bytes = FileBytes::Read(path);
  if (!bytes) return Fail(bytes.Error());
  auto values = Unseal(bytes.Value(), password);
  if (!values) return Fail(path.string() + ": " + values.Error());
  return values;
}

Result<std::optional<TaggedFile::Values>> TaggedFile::ReadIfExists(const std::filesystem::path& path,
                                                                   std::string_view password) {
  auto bytes = FileBytes::ReadIfExists(path);
  if (!bytes) return Fail(bytes.Error());
  if (!bytes.Value()) return std::optional<Values>();
  auto values = Unseal(*bytes.Value(), password);
  if (!values) return Fail(path.string() + ": " + values.Error());
  return std::optional<Values>(std::move(values).Value());
}

// Replaces the whole set: tags absent from `values` are gone afterwards. To change one tag, read
// all, modify and write back.
Result<void> TaggedFile::Write(const std::filesystem::path& path, std::string_view password,
                               const Values& values) {
  auto sealed = Seal(values, password);
  if (!sealed) return Fail(sealed.Error());
  return FileBytes::WriteAtomically(path, sealed.Value());
}

// Each call reads the file, derives the keys and decrypts everything, so a caller needing several
// tags should call Read once.
Result<std::string> TaggedFile::ReadTag(const std::filesystem::path& path, std::string_view password,
                                        std::string_view tag) {
  auto values = Read(path, password);
  if (!values) return Fail(values.Error());
  auto it = values.Value().find(tag);
  if (it == values.Value().end()) return Fail(path.string() + " has no tag \"" + std::string(tag) + "\"");
  return it->second;
}

}  // namespace af
