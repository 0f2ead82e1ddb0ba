#pragma once
// The stored settings: a small key-value store of numbers and texts kept as a plain JSON object in
// the data directory ("StoredSettings.json"). Changes are held in memory until Save, which replaces
// the file atomically; a file that cannot be read is logged and treated as empty, and is replaced
// at the next Save.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/codec/Result.h"

namespace af {

class StoredSettings {
 public:
  static constexpr std::string_view kFileName = "StoredSettings.json";

  // The settings of the current data directory (AppPaths::DataDir), loaded when first used and
  // loaded anew when the data directory has changed since; unsaved changes of the old directory are
  // dropped then. Always the same object.
  static StoredSettings& Get();

  explicit StoredSettings(std::filesystem::path file);

  // The default when the key is absent or holds a text.
  int64_t GetInt(std::string_view key, int64_t defaultValue = 0) const;
  void SetInt(std::string_view key, int64_t value);
  // The default when the key is absent or holds a number.
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);

  // Writes the file if anything changed since it was read or last saved.
  Result<void> Save();
  // Drops unsaved changes and reads the file again.
  void Reload();
  const std::filesystem::path& File() const { return file_; }

 private:
  using Value = std::variant<int64_t, std::string>;
  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
};

}  // namespace af
