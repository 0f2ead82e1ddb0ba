#pragma once
// The data manager's database owner: the one keyed connection of the run, the shared table reader on
// it, and the writers of the five player tables. Opening tells "cannot open" and "wrong key" apart from
// "no rows", and a store that could not open never creates or overwrites a table.
#include <filesystem>
#include <string>
#include <string_view>

#include "data/player/PlayerDAO.h"
#include "data/sqlite/BaseDAO.h"
#include "platform/storage/SqlCipherDatabase.h"

namespace af {

class ZnDataManagerModel;

enum class StoreError {
  None,
  // The key is empty; there is no fall-back key.
  EmptyKey,
  // The file cannot be opened or created (a missing or unwritable directory, say).
  CannotOpen,
  // The file opened, but the key does not read it: a wrong key, or a file that is not a database.
  WrongKeyOrNotADatabase,
  // An operation that needs the connection ran before a successful Open.
  NotOpen,
  // Creating or migrating a player table, or inserting its initial row, failed.
  TableSetupFailed,
  // The player row could not be read or does not convert into a record.
  PlayerRowUnreadable,
};

struct StoreResult {
  StoreError Error = StoreError::None;
  // The engine's code of the failure, 0 on success.
  int Code = 0;
  // What went wrong, for the log; it never holds the key.
  std::string Message;

  bool Ok() const { return Error == StoreError::None; }
  explicit operator bool() const { return Ok(); }
};

class PlayerStore {
 public:
  static constexpr std::string_view kDatabaseFileName = "tmp.png";
  static std::filesystem::path DatabasePath(const std::filesystem::path& dataDir) {
    return dataDir / kDatabaseFileName;
  }

  PlayerStore();
  ~PlayerStore();
  PlayerStore(const PlayerStore&) = delete;
  PlayerStore& operator=(const PlayerStore&) = delete;

  // Opens "tmp.png" in `dataDir` keyed with `key` (the key file's "DBKey" text, unchanged). The open
  // connection is kept when the directory and the key are unchanged, and reopened when either changed.
  // Nothing is written to the file by Open.
  StoreResult Open(const std::filesystem::path& dataDir, std::string_view key,
                   SqlCipherDatabase::Options options);
  StoreResult Open(const std::filesystem::path& dataDir, std::string_view key) {
    return Open(dataDir, key, SqlCipherDatabase::Options());
  }
  // Sets up the five player tables (creating, migrating, inserting their initial rows; the reward-item
  // table waits for its first write), reads the player row into the model's wrapper and attaches the
  // store to the model for its saves.
  StoreResult InitPlayerDAO(ZnDataManagerModel& model);
  // Closes the connection (at shutdown); the saves of an attached model then fail and say so.
  void Close();
  bool IsOpen() const { return database_.IsOpen(); }

  SqlCipherDatabase& Database() { return database_; }
  // The shared table reader, pointed at `tableName` (one reader serves all tables, one at a time).
  BaseDAO& GetBaseDAO(std::string_view tableName);

  ::af::PlayerDAO PlayerDAO;
  ::af::PlayerDAO PlayerAnalyticsDAO;
  ::af::PlayerDAO PlayerSkinDAO;
  ::af::PlayerDAO PlayerReleaseActionDAO;
  ::af::PlayerDAO PlayerRewardItemDAO;

 private:
  SqlCipherDatabase database_;
  BaseDAO baseDAO_;
  ZnDataManagerModel* attached_ = nullptr;
};

}  // namespace af
