/*
 * Recognises development content by its markers or by the digests of its text values. Refusal
 * walks the fields of a JSON object, RefusalOfFile feeds it a file's text, and RefusalOfKeyFile
 * checks the values of a tagged file instead. These share IsDevelopmentSecret, which compares a
 * value's SHA-256 with the list built into the program, so the secrets themselves need not appear
 * here.
 */
#include "platform/storage/ReleaseContent.h"

#include <openssl/evp.h>
#include <simdjson.h>

#include <algorithm>
#include <array>

#include "platform/storage/FileBytes.h"
#include "platform/storage/TaggedFile.h"

namespace af::ReleaseContent {

namespace {

// Written by the configure step from config/development.sha256: one "digest", a line.
constexpr std::string_view kDevelopmentDigests[] = {
#include "ReleaseContentDigests.inc"
};

}  // namespace

std::string Sha256Hex(std::string_view bytes) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1) return {};
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(size * 2);
  for (unsigned int i = 0; i < size; ++i) {
    // High half of the byte first: 0xa3 gives "a", then "3".
    hex.push_back(kDigits[digest[i] >> 4]);
    hex.push_back(kDigits[digest[i] & 0xf]);
  }
  return hex;
}

bool IsDevelopmentSecret(std::string_view value) {
  const std::string digest = Sha256Hex(value);
  return std::find(std::begin(kDevelopmentDigests), std::end(kDevelopmentDigests), digest) !=
         std::end(kDevelopmentDigests);
}

std::string Refusal(std::string_view json) {
  // The object and the texts taken from it point into the parser's memory, so the parser has to
  // live until the loop ends.
  simdjson::dom::parser parser;
  simdjson::dom::object object;
  if (parser.parse(json.data(), json.size()).get(object)) return "it is not a JSON object";
  for (auto field : object) {
    bool flag = false;
    std::string_view text;
    // simdjson's get returns an error code, so the negation means the value was a boolean. A
    // "development" field holding text falls through to the branch below and is judged by its
    // digest like other texts.
    if (field.key == "development" && !field.value.get(flag)) {
      if (flag) return "it is marked \"development\": true";
    } else if (!field.value.get(text)) {
      if (field.key == "environment" && text == "development")
        return "it is marked \"environment\": \"development\"";
      if (IsDevelopmentSecret(text))
        return "it holds a development value under \"" + std::string(field.key) +
               "\" (its digest is in config/development.sha256)";
    }
  }
  return {};
}

std::string RefusalOfFile(const std::filesystem::path& file) {
  auto bytes = FileBytes::Read(file);
  if (!bytes) return "it cannot be read: " + bytes.Error();
  return Refusal(ToText(bytes.Value()));
}

std::string RefusalOfKeyFile(const std::filesystem::path& file, const std::string& password) {
  auto values = TaggedFile::Read(file, password);
  if (!values) return {};
  for (const auto& [tag, value] : values.Value())
    if (IsDevelopmentSecret(value))
      return "its tag \"" + tag + "\" holds a development value (its digest is in config/development.sha256)";
  return {};
}

}  // namespace af::ReleaseContent
