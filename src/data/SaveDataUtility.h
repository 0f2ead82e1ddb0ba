#pragma once
// Reads of the key file ("Data.bytes": the database key and the server-time key and vector) and
// read-with-default operations over the save file, the encrypted tagged store in the data
// directory. Every key read goes to the file anew.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace af {

struct SaveDataUtility {
  // The key file's tags; nullopt when the key file or the tag is missing or unreadable (the caller
  // reports it: there is no fall-back key).
  static std::optional<std::string> GetDBKey();
  static std::optional<std::string> GetServerTimeKey();
  static std::optional<std::string> GetServerTimeIV();

  // The stored value under key in the save file; when none is stored, stores the default and
  // returns it.
  static bool Get(std::string_view key, bool defaultValue);
  static std::string GetStr(std::string_view key, std::string_view defaultValue);
  static void Set(std::string_view key, bool value);
  static void SetStr(std::string_view key, std::string_view value);
  // The same for 64-bit integers, stored in decimal (the debug menu's manual time offset).
  static int64_t GetInt64(std::string_view key, int64_t defaultValue);
  static void SetInt64(std::string_view key, int64_t value);
  // True only when a truth value true is stored under key; stores nothing (a save file that cannot be
  // read counts as none).
  static bool IsTrue(std::string_view key);

  // Stored once the player tables of this data directory have been set up and the player row read: a
  // database found empty after that was spoiled, not new.
  static constexpr std::string_view kPlayerDataStoredKey = "PlayerDataStored";

  // Both files are sealed with the build setting "tagged_file_password". A save file that exists but
  // cannot be read is logged and never overwritten: reads give their defaults, writes are dropped.
  static constexpr const char* kSaveFileName = "SaveData.bytes";
  // <data dir>/Data.bytes, the working copy of the packaged key file.
  static std::filesystem::path KeyFilePath();
  // <data dir>/SaveData.bytes.
  static std::filesystem::path SaveFilePath();
};

}  // namespace af
