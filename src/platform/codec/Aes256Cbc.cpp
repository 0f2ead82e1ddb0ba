/*
 * Encrypts and decrypts whole buffers with OpenSSL's EVP functions. The four public functions all
 * end in Run, which checks the sizes and then goes through init, update and final; the hex forms
 * decode their key and vector in RunHex first. Nothing is kept between calls, and failures come
 * back as error results.
 */
#include "platform/codec/Aes256Cbc.h"

#include <openssl/evp.h>

#include <memory>

#include "platform/codec/Hex.h"

namespace af {

namespace {

// Lets the unique_ptr in Run free the context on every return path.
struct CipherContextDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

Result<Bytes> Run(bool encrypt, ByteView key, ByteView iv, ByteView input) {
  // OpenSSL gets bare pointers and reads 32 and 16 bytes from them, so the sizes must be checked
  // here.
  if (key.size() != Aes256Cbc::kKeySize)
    return Fail("an AES-256 key has 32 bytes, not " + std::to_string(key.size()));
  if (iv.size() != Aes256Cbc::kIvSize)
    return Fail("an AES-CBC initialisation vector has 16 bytes, not " + std::to_string(iv.size()));
  // Padding always adds 1 to 16 bytes, so even an empty plaintext gives one block.
  if (!encrypt && (input.empty() || input.size() % Aes256Cbc::kBlockSize != 0))
    return Fail("a ciphertext of " + std::to_string(input.size()) + " bytes is not whole blocks");
  std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return Fail("cannot create a cipher context");
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
    return Fail("cannot start the cipher");
  // Padding can add a whole block: 16 bytes in give 32 out. The final resize trims the rest.
  Bytes out(input.size() + Aes256Cbc::kBlockSize);
  int written = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
    return Fail("the cipher failed");
  int last = 0;
  // Writes the padded last block when encrypting; when decrypting, checks the padding and removes
  // it.
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1)
    return Fail(encrypt ? "the cipher failed"
                        : "the ciphertext does not decrypt (wrong key or damaged data)");
  out.resize(static_cast<std::size_t>(written + last));
  return out;
}

Result<Bytes> RunHex(bool encrypt, std::string_view keyHex, std::string_view ivHex, ByteView input) {
  auto key = Hex::Decode(keyHex);
  if (!key) return Fail("the key: " + key.Error());
  auto iv = Hex::Decode(ivHex);
  if (!iv) return Fail("the initialisation vector: " + iv.Error());
  return Run(encrypt, key.Value(), iv.Value(), input);
}

}  // namespace

Result<Bytes> Aes256Cbc::Encrypt(ByteView key, ByteView iv, ByteView plaintext) {
  return Run(true, key, iv, plaintext);
}

Result<Bytes> Aes256Cbc::Decrypt(ByteView key, ByteView iv, ByteView ciphertext) {
  return Run(false, key, iv, ciphertext);
}

Result<Bytes> Aes256Cbc::EncryptHex(std::string_view keyHex, std::string_view ivHex, ByteView plaintext) {
  return RunHex(true, keyHex, ivHex, plaintext);
}

Result<Bytes> Aes256Cbc::DecryptHex(std::string_view keyHex, std::string_view ivHex, ByteView ciphertext) {
  return RunHex(false, keyHex, ivHex, ciphertext);
}

}  // namespace af
