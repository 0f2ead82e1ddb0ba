/*
 * Reads keys from the key file and keeps small settings as text in the save file. Nothing is
 * cached: each operation loads the file again, and a change writes the complete set of values
 * back. ReadSaveFile separates an absent file, which gives an empty set, from an unreadable one,
 * which gives nullopt and stops both GetOrStore and Store before they write. The typed getters and
 * setters are thin conversions over those two, while IsTrue reads without storing.
 */
#include "data/SaveDataUtility.h"

#include <strings.h>
#include <charconv>

#include "data/KeyFileCopy.h"
#include "platform/core/Log.h"
#include "platform/storage/AppPaths.h"
#include "platform/storage/BuildSettings.h"
#include "platform/storage/TaggedFile.h"

namespace af {

namespace {

std::string Password() {
  return BuildSettings::Get().Value("tagged_file_password");
}

std::optional<std::string> ReadKeyTag(std::string_view tag) {
  const std::string password = Password();
  if (password.empty()) {
    Log::Error("the build settings have no tagged_file_password; the key file cannot be read");
    return std::nullopt;
  }
  auto value = TaggedFile::ReadTag(SaveDataUtility::KeyFilePath(), password, tag);
  if (!value) {
    // The error names the file and the tag, never a value.
    Log::Error("key file: " + value.Error());
    return std::nullopt;
  }
  return std::move(value).Value();
}

// The save file's texts; nullopt when it exists but cannot be read (it is then left untouched, so a
// damaged file is not replaced by defaults).
std::optional<TaggedFile::Values> ReadSaveFile() {
  const std::string password = Password();
  if (password.empty()) {
    Log::Error("the build settings have no tagged_file_password; the save file cannot be read");
    return std::nullopt;
  }
  auto values = TaggedFile::ReadIfExists(SaveDataUtility::SaveFilePath(), password);
  if (!values) {
    Log::Error("save file: " + values.Error());
    return std::nullopt;
  }
  return values.Value() ? std::move(*values.Value()) : TaggedFile::Values{};
}

void Store(std::string_view key, std::string value) {
  auto values = ReadSaveFile();
  if (!values) return;
  auto it = values->find(key);
  // An unchanged value ends here, which spares rewriting the whole file.
  if (it != values->end() && it->second == value) return;
  values->insert_or_assign(std::string(key), std::move(value));
  if (auto written = TaggedFile::Write(SaveDataUtility::SaveFilePath(), Password(), *values); !written)
    Log::Error("save file: " + written.Error());
}

// The stored text under key, or (when none is stored) the default, which is then stored.
std::string GetOrStore(std::string_view key, std::string defaultText) {
  auto values = ReadSaveFile();
  if (!values) return defaultText;
  auto it = values->find(key);
  if (it != values->end()) return it->second;
  // Storing the default fixes it for this key: if a later call passes another default, the stored
  // text wins.
  values->emplace(std::string(key), defaultText);
  if (auto written = TaggedFile::Write(SaveDataUtility::SaveFilePath(), Password(), *values); !written)
    Log::Error("save file: " + written.Error());
  return defaultText;
}

std::optional<bool> ParseBool(std::string_view text) {
  // The length is tested first because a string_view need not end in a zero byte, and so that
  // longer text such as "trueish" is refused. "TRUE" gives true, "1" gives nullopt.
  if (text.size() == 4 && strncasecmp(text.data(), "true", 4) == 0) return true;
  if (text.size() == 5 && strncasecmp(text.data(), "false", 5) == 0) return false;
  return std::nullopt;
}

}  // namespace

std::filesystem::path SaveDataUtility::KeyFilePath() {
  return KeyFileCopy::WorkingPath();
}

std::filesystem::path SaveDataUtility::SaveFilePath() {
  return AppPaths::DataDir() / kSaveFileName;
}

std::optional<std::string> SaveDataUtility::GetDBKey() {
  return ReadKeyTag("DBKey");
}
std::optional<std::string> SaveDataUtility::GetServerTimeKey() {
  return ReadKeyTag("ServerTimeKey");
}
std::optional<std::string> SaveDataUtility::GetServerTimeIV() {
  return ReadKeyTag("ServerTimeIV");
}

bool SaveDataUtility::Get(std::string_view key, bool defaultValue) {
  const std::string text = GetOrStore(key, defaultValue ? "True" : "False");
  const auto parsed = ParseBool(text);
  // Text that does not parse stays in the file, so the warning comes back on each read until Set
  // replaces the value.
  if (!parsed) {
    Log::Warn("save file: the value under \"" + std::string(key) + "\" is not a truth value");
    return defaultValue;
  }
  return *parsed;
}

std::string SaveDataUtility::GetStr(std::string_view key, std::string_view defaultValue) {
  return GetOrStore(key, std::string(defaultValue));
}

int64_t SaveDataUtility::GetInt64(std::string_view key, int64_t defaultValue) {
  const std::string text = GetOrStore(key, std::to_string(defaultValue));
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so "12x" yields 12 without an error and
  // only the end test refuses it. A number beyond 64 bits, such as "9223372036854775808", sets ec
  // instead.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
    Log::Warn("save file: the value under \"" + std::string(key) + "\" is not an integer");
    return defaultValue;
  }
  return value;
}

bool SaveDataUtility::IsTrue(std::string_view key) {
  const auto values = ReadSaveFile();
  if (!values) return false;
  const auto it = values->find(key);
  // A missing key and a text that is no truth value both count as false.
  return it != values->end() && ParseBool(it->second).value_or(false);
}

void SaveDataUtility::Set(std::string_view key, bool value) {
  Store(key, value ? "True" : "False");
}
void SaveDataUtility::SetStr(std::string_view key, std::string_view value) {
  Store(key, std::string(value));
}
void SaveDataUtility::SetInt64(std::string_view key, int64_t value) {
  Store(key, std::to_string(value));
}

}  // namespace af
