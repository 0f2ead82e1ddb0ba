/*
 * Keeps integers and texts in a sorted map and moves them to and from a JSON file. Reload fills
 * the map, the getters read it, and the setters and DeleteKey change it and raise dirty_, without
 * which Save writes nothing. Values keep their type: a getter of the other type treats the key as
 * absent and does not convert.
 */
#include "platform/storage/StoredSettings.h"

#include <simdjson.h>

#include <charconv>

#include "platform/codec/JsonText.h"
#include "platform/core/Log.h"
#include "platform/storage/AppPaths.h"
#include "platform/storage/FileBytes.h"

namespace af {

StoredSettings& StoredSettings::Get() {
  // One instance for the run, so references to it stay valid when the data directory changes.
  static StoredSettings settings(AppPaths::DataDir() / kFileName);
  // Checked on every call, since the static initialiser above runs only once.
  const auto file = AppPaths::DataDir() / kFileName;
  if (settings.file_ != file) {
    settings.file_ = file;
    settings.Reload();
  }
  return settings;
}

StoredSettings::StoredSettings(std::filesystem::path file) : file_(std::move(file)) {
  Reload();
}

void StoredSettings::Reload() {
  values_.clear();
  // Cleared before reading, so every early return leaves an empty store with nothing to save: an
  // unreadable file stays as it is until a setter changes something.
  dirty_ = false;
  auto bytes = FileBytes::ReadIfExists(file_);
  if (!bytes) {
    Log::Warn("stored settings: " + bytes.Error());
    return;
  }
  // The read succeeded but there is no file, which is normal on a first start, so no warning.
  if (!bytes.Value()) return;
  const std::string text = ToText(*bytes.Value());
  simdjson::dom::parser parser;
  simdjson::dom::object object;
  if (parser.parse(text).get(object)) {
    Log::Warn("stored settings: " + file_.string() + " is not a JSON object; starting empty");
    return;
  }
  for (auto field : object) {
    int64_t number = 0;
    std::string_view string;
    // get returns an error code, so `!` means success. A value such as 1.5 or true matches neither
    // branch.
    if (!field.value.get(number)) {
      values_.insert_or_assign(std::string(field.key), number);
    } else if (!field.value.get(string)) {
      values_.insert_or_assign(std::string(field.key), std::string(string));
    }
    // Anything else was not written by us and is dropped at the next save.
  }
}

int64_t StoredSettings::GetInt(std::string_view key, int64_t defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* number = std::get_if<int64_t>(&it->second);
  return number ? *number : defaultValue;
}

void StoredSettings::SetInt(std::string_view key, int64_t value) {
  auto it = values_.find(key);
  // The comparison includes the held type, so replacing the text "5" with the number 5 counts as a
  // change.
  if (it != values_.end() && it->second == Value(value)) return;
  values_.insert_or_assign(std::string(key), value);
  dirty_ = true;
}

std::string StoredSettings::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const auto* text = std::get_if<std::string>(&it->second);
  return text ? *text : std::string(defaultValue);
}

void StoredSettings::SetString(std::string_view key, std::string_view value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == Value(std::string(value))) return;
  values_.insert_or_assign(std::string(key), std::string(value));
  dirty_ = true;
}

bool StoredSettings::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void StoredSettings::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

Result<void> StoredSettings::Save() {
  if (!dirty_) return {};
  std::string out = "{";
  bool first = true;
  for (const auto& [key, value] : values_) {
    out += first ? "\n  " : ",\n  ";
    first = false;
    JsonText::AppendString(out, key);
    out += ": ";
    if (const auto* number = std::get_if<int64_t>(&value)) {
      // The longest int64_t takes 20 characters, a sign and 19 digits, so to_chars cannot run out
      // of room.
      char buf[24];
      auto [end, ec] = std::to_chars(buf, buf + sizeof buf, *number);
      out.append(buf, end);
    } else {
      JsonText::AppendString(out, std::get<std::string>(value));
    }
  }
  out += first ? "}\n" : "\n}\n";
  auto written = FileBytes::WriteAtomically(file_, AsBytes(out));
  if (!written) return Fail("stored settings: " + written.Error());
  // Lowered only after a successful write, so a failed Save can be tried again.
  dirty_ = false;
  return {};
}

}  // namespace af
