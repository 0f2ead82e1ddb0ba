#pragma once
// AES with a 256-bit key in CBC mode with PKCS#7 padding, as the server-time answer is encrypted
// and as the tagged file store seals its contents.
#include <cstddef>
#include <string_view>

#include "platform/codec/Bytes.h"
#include "platform/codec/Result.h"

namespace af {

struct Aes256Cbc {
  static constexpr std::size_t kKeySize = 32;
  static constexpr std::size_t kIvSize = 16;
  static constexpr std::size_t kBlockSize = 16;

  // A key or vector of the wrong size is an error.
  static Result<Bytes> Encrypt(ByteView key, ByteView iv, ByteView plaintext);
  // Also an error: a ciphertext that is empty or not whole blocks, and wrong padding (which is what
  // a wrong key or a damaged ciphertext usually gives).
  static Result<Bytes> Decrypt(ByteView key, ByteView iv, ByteView ciphertext);

  // The same with the key as 64 and the vector as 32 hexadecimal digits, the key file's form.
  static Result<Bytes> EncryptHex(std::string_view keyHex, std::string_view ivHex, ByteView plaintext);
  static Result<Bytes> DecryptHex(std::string_view keyHex, std::string_view ivHex, ByteView ciphertext);
};

}  // namespace af
