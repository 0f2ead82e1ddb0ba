#pragma once
// Our small encrypted store of tagged texts, used for the key file "Data.bytes" and the save file.
// The texts are sealed with AES-256-CBC under a fresh random vector at every write and then
// authenticated with HMAC-SHA256 (encrypt-then-MAC), both keys derived from the caller's password
// with PBKDF2; a damaged or altered file, or a wrong password, reads as an error, never as other
// texts. Writes replace the file atomically.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/codec/Bytes.h"
#include "platform/codec/Result.h"

namespace af {

class TaggedFile {
 public:
  using Values = std::map<std::string, std::string, std::less<>>;

  // PBKDF2-HMAC-SHA256 rounds. The password ships with the game, so rounds buy little secrecy here;
  // they are kept modest so that reading a tag costs a few milliseconds, not a frame.
  static constexpr int kKeyDerivationRounds = 4096;

  // An empty password is an error: it would make the sealing a formality.
  static Result<Bytes> Seal(const Values& values, std::string_view password);
  static Result<Values> Unseal(ByteView sealed, std::string_view password);

  // A missing file is an error.
  static Result<Values> Read(const std::filesystem::path& path, std::string_view password);
  // nullopt when the file does not exist, so a first start can tell "nothing stored yet" from damage.
  static Result<std::optional<Values>> ReadIfExists(const std::filesystem::path& path,
                                                    std::string_view password);
  // The file is readable and writable by its owner only.
  static Result<void> Write(const std::filesystem::path& path, std::string_view password,
                            const Values& values);
  // One tag's text; a missing tag is an error.
  static Result<std::string> ReadTag(const std::filesystem::path& path, std::string_view password,
                                     std::string_view tag);
};

}  // namespace af
