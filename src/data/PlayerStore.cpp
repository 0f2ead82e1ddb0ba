/*
 * Opens the keyed database, sets up the player tables on it and lets a model save through it. The
 * table writers and the shared reader all point at the same connection object, so opening or
 * closing it takes effect for all of them at once. Open has to succeed before InitPlayerDAO, which
 * attaches the model only as its last step.
 */
#include "data/PlayerStore.h"

#include <string>

#include "data/DataReader.h"
#include "data/ZnDataManagerModel.h"
#include "data/records/PlayerRecords.h"
#include "platform/core/Log.h"

namespace af {
namespace {

StoreResult Failure(StoreError error, int code, std::string message) {
  Log::Error("database: " + message + " (code " + std::to_string(code) + ")");
  return StoreResult{error, code, std::move(message)};
}

}  // namespace

PlayerStore::PlayerStore() {
  for (auto* dao :
       {&PlayerDAO, &PlayerAnalyticsDAO, &PlayerSkinDAO, &PlayerReleaseActionDAO, &PlayerRewardItemDAO})
    dao->SetDatabase(&database_);
  baseDAO_.SetDatabase(&database_);
}

PlayerStore::~PlayerStore() {
  // The model may have been attached to another store since, and that link must stay. The check
  // reads the model, so an attached model has to outlive this store.
  if (attached_ && attached_->Store() == this) attached_->AttachStore(nullptr);
  Close();
}

StoreResult PlayerStore::Open(const std::filesystem::path& dataDir, std::string_view key,
                              SqlCipherDatabase::Options options) {
  const auto file = DatabasePath(dataDir);
  if (key.empty()) {
    // Dropping a connection from an earlier Open keeps later calls from working on with the
    // previous key.
    Close();
    return Failure(StoreError::EmptyKey, SqlCipherDatabase::kMisuse, "the database key is empty");
  }
  if (database_.IsOpenWith(file, key)) return {};
  const int rc = database_.Open(file, key, options);
  if (rc == SqlCipherDatabase::kOk) return {};
  // The engine's message names the failure, never the key.
  const std::string detail = database_.ErrorMessage();
  if (rc == SqlCipherDatabase::kNotADatabase) {
    return Failure(StoreError::WrongKeyOrNotADatabase, rc,
                   "the key does not open " + file.string() + ", or it is not a database: " + detail);
  }
  return Failure(StoreError::CannotOpen, rc, "cannot open " + file.string() + ": " + detail);
}

StoreResult PlayerStore::InitPlayerDAO(ZnDataManagerModel& model) {
  if (!IsOpen())
    return Failure(StoreError::NotOpen, SqlCipherDatabase::kCantOpen, "the database is not open");
  // The writers share one class, so each step pairs a writer with the set-up instantiated for its
  // record type. A result of 0 means success; the first other code ends the loop.
  const struct {
    ::af::PlayerDAO* dao;
    int (::af::PlayerDAO::*setUp)();
    std::string_view table;
  } steps[] = {
      {&PlayerDAO, &::af::PlayerDAO::InitPlayerDAO<PlayerEntity>, PlayerEntity::TableName},
      {&PlayerAnalyticsDAO, &::af::PlayerDAO::InitPlayerDAO<PlayerAnalyticsEntity>,
       PlayerAnalyticsEntity::TableName},
      {&PlayerSkinDAO, &::af::PlayerDAO::InitPlayerDAO<PlayerSkinEntity>, PlayerSkinEntity::TableName},
      {&PlayerReleaseActionDAO, &::af::PlayerDAO::InitPlayerDAO<PlayerReleaseActionEntity>,
       PlayerReleaseActionEntity::TableName},
      {&PlayerRewardItemDAO, &::af::PlayerDAO::InitPlayerDAO<PlayerRewardItemEntity>,
       PlayerRewardItemEntity::TableName},
  };
  for (const auto& step : steps) {
    const int rc = (step.dao->*step.setUp)();
    if (rc != 0) {
      return Failure(StoreError::TableSetupFailed, rc,
                     "setting up the table " + std::string(step.table) + " failed");
    }
  }
  DataReader reader(*this);
  const ReadStatus status = reader.GetEntityData("1", model.PlayerEntity, PlayerEntity::TableName);
  // The set-up has just provided the initial row, so a missing row is as much a failure here as
  // one that does not convert.
  if (status != ReadStatus::Found) {
    return Failure(StoreError::PlayerRowUnreadable, SqlCipherDatabase::kError,
                   std::string("the player row ") + ToString(status));
  }
  model.AttachStore(this);
  attached_ = &model;
  return {};
}

void PlayerStore::Close() {
  database_.Close();
}

BaseDAO& PlayerStore::GetBaseDAO(std::string_view tableName) {
  // Each call retargets the same object: a reference kept from an earlier call then works on the
  // new table.
  baseDAO_.TableName = tableName;
  return baseDAO_;
}

}  // namespace af
