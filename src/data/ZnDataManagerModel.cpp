/*
 * Turns loosely typed database rows into typed records, and writes the player's records back to
 * the database as single transactions. The converters check each stored value against the kind of
 * its field and give no record at all when one does not fit. Every save passes through Save, which
 * either holds the request for an open SaveScope or hands it to Write; Write adds the parts left
 * over from failed saves, drops lists that have not changed, and runs the transaction. Stored and
 * Failed then settle the shared state: the pending parts, the access marks and the save status.
 */
#include "data/ZnDataManagerModel.h"

#include <cctype>
#include <iterator>
#include <string>
#include <utility>
#include <variant>

#include "data/PlayerStore.h"
#include "data/sqlite/NumberText.h"
#include "platform/core/Log.h"
#include "platform/storage/SqlCipherDatabase.h"

namespace af {
namespace {

// Compares byte by byte after the lengths are found equal, so the index into `word` stays in
// range. The casts to unsigned char matter: std::tolower is undefined for the negative values a
// plain char can hold.
bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto a = static_cast<unsigned char>(text[i]);
    const auto b = static_cast<unsigned char>(word[i]);
    if (std::tolower(a) != std::tolower(b)) return false;
  }
  return true;
}

// The value a field of `kind` is set from, or none when the stored value cannot be one.
std::optional<FieldValue> ToFieldValue(FieldKind kind, const DataValue& v) {
  // std::get_if gives null for a type the value does not hold, so at most one of these pointers is
  // set, and none when the value is absent. The cases below rely on that when they test them one
  // after another.
  const auto* i = std::get_if<int64_t>(&v);
  const auto* d = std::get_if<double>(&v);
  const auto* s = std::get_if<std::string>(&v);
  const bool absent = std::holds_alternative<std::monostate>(v);
  switch (kind) {
    case FieldKind::Int32:
    case FieldKind::Int64:
      // Only an integer: the field's setter range-checks it, so a 64-bit value never lands truncated
      // in a 32-bit field.
      if (i) return FieldValue{*i};
      // Reals, texts and absent values all end here. An absent integer therefore rejects the whole
      // record, while an absent float or bool falls back to a default.
      return std::nullopt;
    case FieldKind::Float32: {
      // An integer stored in a real column is accepted, so a stored 3 is read as 3.0. Beyond 2^53
      // a double can no longer hold every integer exactly.
      if (i) return FieldValue{static_cast<double>(*i)};
      if (d) return FieldValue{*d};
      if (absent) return FieldValue{0.0};
      double parsed = 0;
      // The null test has to come first, because `s` is dereferenced for the parse. A text that
      // does not parse falls through to none rather than to 0.
      if (s && number_text::ParseReal(*s, parsed)) return FieldValue{parsed};
      return std::nullopt;
    }
    case FieldKind::Bool: {
      if (i) return FieldValue{*i != 0};
      if (d) return FieldValue{*d != 0.0};
      if (absent) return FieldValue{false};
      if (!s) return std::nullopt;
      // The single-row save stores "True"/"False", the list writes and the defaults 1/0; both are read.
      if (EqualsIgnoringCase(*s, "true")) return FieldValue{true};
      if (EqualsIgnoringCase(*s, "false")) return FieldValue{false};
      double number = 0;
      // Reached only by texts that are neither word: "1" parses to 1.0 and gives true, "0" gives
      // false, and a text such as "yes" is no number and fails the conversion.
      if (number_text::ParseReal(*s, number)) return FieldValue{number != 0.0};
      return std::nullopt;
    }
    case FieldKind::Text:
      if (s) return FieldValue{*s};
      // Hands the setter an explicit "no value" instead of an empty text, so the two remain
      // distinct up to that point.
      if (absent) return FieldValue{std::monostate{}};
      return std::nullopt;
  }
  return std::nullopt;
}

int NoStore(const std::string& tables) {
  Log::Error("save: " + tables + " not written: the player tables are not open");
  return SqlCipherDatabase::kCantOpen;
}

// The tables of the parts of a save, for the log.
std::string PartNames(unsigned parts) {
  // Indexed by bit position, so the order must follow the SavePart bits: entry 0 belongs to bit 1,
  // entry 2 to bit 4. For parts = 5 the loop picks entries 0 and 2. A new part needs its name
  // added at the matching place.
  static constexpr std::string_view kNames[] = {
      PlayerEntity::TableName, PlayerAnalyticsEntity::TableName, PlayerSkinEntity::TableName,
      PlayerReleaseActionEntity::TableName, PlayerRewardItemEntity::TableName};
  std::string names;
  for (unsigned i = 0; i < std::size(kNames); ++i) {
    if ((parts & (1u << i)) == 0) continue;
    if (!names.empty()) names += ", ";
    names += kNames[i];
  }
  return names;
}

}  // namespace

bool ZnDataManagerModel::ConvertFields(const DataRow& row, std::span<const FieldInfo> fields, void* record) {
  for (const auto& field : fields) {
    const auto value = ToFieldValue(field.Kind, row[field.Column]);
    // Two checks can fail here: the stored value may be of the wrong kind, or the setter may
    // refuse it, for example as out of range. Fields set before the failure keep their values, so
    // `record` can be left half filled; ConvertToEntity discards it in that case.
    if (!value || !field.Set(record, *value)) return false;
  }
  return true;
}

// This and the converters below are named entry points to the same template and touch no model
// state. The ::af:: qualifier is required here: inside the class, plain VersionEntity names the
// data member, not the record type.
std::optional<::af::VersionEntity> ZnDataManagerModel::ConvertToVersionEntity(const DataRow& row) {
  return ConvertToEntity<::af::VersionEntity>(row);
}
std::optional<::af::ReleasedMasterEntity> ZnDataManagerModel::ConvertToReleasedMasterEntity(
    const DataRow& row) {
  return ConvertToEntity<::af::ReleasedMasterEntity>(row);
}
std::optional<::af::ParameterEntity> ZnDataManagerModel::ConvertToParameterEntity(const DataRow& row) {
  return ConvertToEntity<::af::ParameterEntity>(row);
}
std::optional<::af::WordEntity> ZnDataManagerModel::ConvertToWordEntity(const DataRow& row) {
  return ConvertToEntity<::af::WordEntity>(row);
}
std::optional<::af::ABTestEntity> ZnDataManagerModel::ConvertToABTestEntity(const DataRow& row) {
  return ConvertToEntity<::af::ABTestEntity>(row);
}
std::optional<::af::SdkIdsEntity> ZnDataManagerModel::ConvertToSdkIdsEntity(const DataRow& row) {
  return ConvertToEntity<::af::SdkIdsEntity>(row);
}
std::optional<::af::IapProductEntity> ZnDataManagerModel::ConvertToIapProductEntity(const DataRow& row) {
  return ConvertToEntity<::af::IapProductEntity>(row);
}
std::optional<::af::PushEntity> ZnDataManagerModel::ConvertToPushEntity(const DataRow& row) {
  return ConvertToEntity<::af::PushEntity>(row);
}
std::optional<::af::SkinEntity> ZnDataManagerModel::ConvertToSkinEntity(const DataRow& row) {
  return ConvertToEntity<::af::SkinEntity>(row);
}
std::optional<::af::BoxCoinEntity> ZnDataManagerModel::ConvertToBoxCoinEntity(const DataRow& row) {
  return ConvertToEntity<::af::BoxCoinEntity>(row);
}
std::optional<::af::GDPRPartnerLinkEntity> ZnDataManagerModel::ConvertToGDPRPartnerLinkEntity(
    const DataRow& row) {
  return ConvertToEntity<::af::GDPRPartnerLinkEntity>(row);
}
std::optional<::af::TenjinEventEntity> ZnDataManagerModel::ConvertToTenjinEventEntity(const DataRow& row) {
  return ConvertToEntity<::af::TenjinEventEntity>(row);
}
std::optional<::af::StageEntity> ZnDataManagerModel::ConvertToStageEntity(const DataRow& row) {
  return ConvertToEntity<::af::StageEntity>(row);
}
std::optional<::af::StageOrderEntity> ZnDataManagerModel::ConvertToStageOrderEntity(const DataRow& row) {
  return ConvertToEntity<::af::StageOrderEntity>(row);
}
std::optional<::af::FieldEntity> ZnDataManagerModel::ConvertToFieldEntity(const DataRow& row) {
  return ConvertToEntity<::af::FieldEntity>(row);
}
std::optional<::af::StageContentEntity> ZnDataManagerModel::ConvertToStageContentEntity(const DataRow& row) {
  return ConvertToEntity<::af::StageContentEntity>(row);
}
std::optional<::af::ShopSpeedEntity> ZnDataManagerModel::ConvertToShopSpeedEntity(const DataRow& row) {
  return ConvertToEntity<::af::ShopSpeedEntity>(row);
}
std::optional<::af::ShopCapacityEntity> ZnDataManagerModel::ConvertToShopCapacityEntity(const DataRow& row) {
  return ConvertToEntity<::af::ShopCapacityEntity>(row);
}
std::optional<::af::BlockEntity> ZnDataManagerModel::ConvertToBlockEntity(const DataRow& row) {
  return ConvertToEntity<::af::BlockEntity>(row);
}
std::optional<::af::FoodEntity> ZnDataManagerModel::ConvertToFoodEntity(const DataRow& row) {
  return ConvertToEntity<::af::FoodEntity>(row);
}
std::optional<::af::UpgradeAntNumberEntity> ZnDataManagerModel::ConvertToUpgradeAntNumberEntity(
    const DataRow& row) {
  return ConvertToEntity<::af::UpgradeAntNumberEntity>(row);
}
std::optional<::af::AntFormationEntity> ZnDataManagerModel::ConvertToAntFormationEntity(const DataRow& row) {
  return ConvertToEntity<::af::AntFormationEntity>(row);
}
std::optional<::af::UpgradeAntScaleEntity> ZnDataManagerModel::ConvertToUpgradeAntScaleEntity(
    const DataRow& row) {
  return ConvertToEntity<::af::UpgradeAntScaleEntity>(row);
}
std::optional<::af::UpgradeAntAnimationEntity> ZnDataManagerModel::ConvertToUpgradeAntAnimationEntity(
    const DataRow& row) {
  return ConvertToEntity<::af::UpgradeAntAnimationEntity>(row);
}
std::optional<::af::UpgradePlayerSpeedEntity> ZnDataManagerModel::ConvertToUpgradePlayerSpeedEntity(
    const DataRow& row) {
  return ConvertToEntity<::af::UpgradePlayerSpeedEntity>(row);
}
std::optional<::af::UpgradePlayerCapacityEntity> ZnDataManagerModel::ConvertToUpgradePlayerCapacityEntity(
    const DataRow& row) {
  return ConvertToEntity<::af::UpgradePlayerCapacityEntity>(row);
}
std::optional<::af::UpgradeTrolleySpeedEntity> ZnDataManagerModel::ConvertToUpgradeTrolleySpeedEntity(
    const DataRow& row) {
  return ConvertToEntity<::af::UpgradeTrolleySpeedEntity>(row);
}
std::optional<::af::UpgradeTrolleyCapacityEntity> ZnDataManagerModel::ConvertToUpgradeTrolleyCapacityEntity(
    const DataRow& row) {
  return ConvertToEntity<::af::UpgradeTrolleyCapacityEntity>(row);
}
std::optional<::af::DropRewardItemEntity> ZnDataManagerModel::ConvertToDropRewardItemEntity(
    const DataRow& row) {
  return ConvertToEntity<::af::DropRewardItemEntity>(row);
}
std::optional<::af::RewardItemEntity> ZnDataManagerModel::ConvertToRewardItemEntity(const DataRow& row) {
  return ConvertToEntity<::af::RewardItemEntity>(row);
}
std::optional<::af::BgEntity> ZnDataManagerModel::ConvertToBgEntity(const DataRow& row) {
  return ConvertToEntity<::af::BgEntity>(row);
}
std::optional<::af::TrolleyEntity> ZnDataManagerModel::ConvertToTrolleyEntity(const DataRow& row) {
  return ConvertToEntity<::af::TrolleyEntity>(row);
}
// The result is the plain record, not the change-tracking wrapper that the class holds under the
// same name.
std::optional<::af::PlayerEntity> ZnDataManagerModel::ConvertToPlayerEntity(const DataRow& row) {
  return ConvertToEntity<::af::PlayerEntity>(row);
}
std::optional<::af::PlayerAnalyticsEntity> ZnDataManagerModel::ConvertToPlayerAnalyticsEntity(
    const DataRow& row) {
  return ConvertToEntity<::af::PlayerAnalyticsEntity>(row);
}
std::optional<::af::PlayerSkinEntity> ZnDataManagerModel::ConvertToPlayerSkinEntity(const DataRow& row) {
  return ConvertToEntity<::af::PlayerSkinEntity>(row);
}
std::optional<::af::PlayerReleaseActionEntity> ZnDataManagerModel::ConvertToPlayerReleaseActionEntity(
    const DataRow& row) {
  return ConvertToEntity<::af::PlayerReleaseActionEntity>(row);
}
std::optional<::af::PlayerRewardItemEntity> ZnDataManagerModel::ConvertToPlayerRewardItemEntity(
    const DataRow& row) {
  return ConvertToEntity<::af::PlayerRewardItemEntity>(row);
}

// The single rows have no touched check, so outside a scope each call writes the row, together
// with whatever earlier failures left pending.
int ZnDataManagerModel::SavePlayerEntity() {
  return Save(kPlayerRow);
}
int ZnDataManagerModel::SavePlayerAnalytics() {
  return Save(kAnalyticsRow);
}
// For the three lists the bit is only a request: Write drops it again when the list was not
// touched since its last save and is not pending.
int ZnDataManagerModel::SavePlayerSkinData() {
  return Save(kSkinList);
}
int ZnDataManagerModel::SavePlayerReleaseActionData() {
  return Save(kReleaseActionList);
}
int ZnDataManagerModel::SavePlayerRewardItemData() {
  return Save(kRewardItemList);
}
int ZnDataManagerModel::SavePlayerData() {
  // Reward items are part of the player data too: an item opened just before the app went to the
  // background must not be lost. Their write is gated by the access mark, so it costs nothing when
  // nothing changed.
  return Save(kAllParts);
}

int ZnDataManagerModel::RetryPendingSaves() {
  // Inside a scope nothing may be written early, or the action would be split over two commits.
  // Zero is enough as the argument below, because Write adds the pending parts itself.
  if (pending_ == 0 || scopeDepth_ > 0) return 0;
  return Write(0);
}

// While the depth is above zero, Save only collects parts. The scope keeps a bare pointer, so the
// model must outlive it.
ZnDataManagerModel::SaveScope::SaveScope(ZnDataManagerModel& model) : model_(&model) {
  ++model.scopeDepth_;
}

// The destructor calls this too but drops the result, so a caller that needs to know whether the
// save succeeded must call End itself.
int ZnDataManagerModel::SaveScope::End() {
  // Clearing the pointer makes a second End do nothing; otherwise the destructor would lower the
  // depth again after an explicit call.
  ZnDataManagerModel* m = std::exchange(model_, nullptr);
  // With two nested scopes the inner End takes the depth from 2 to 1 and returns, leaving its
  // parts in held_ for the outer one, which reaches 0 and writes them.
  if (!m || --m->scopeDepth_ > 0) return 0;
  const unsigned held = std::exchange(m->held_, 0u);
  return held != 0 ? m->Write(held) : 0;
}

int ZnDataManagerModel::Save(unsigned parts) {
  if (scopeDepth_ > 0) {
    // Asking for the same part several times in a scope sets one bit, so it is written once, with
    // the values it has when the scope ends. The 0 returned here means held, not yet stored.
    held_ |= parts;
    return 0;
  }
  return Write(parts);
}

int ZnDataManagerModel::Write(unsigned requested) {
  if (!store_) return NoStore(PartNames(requested | pending_));
  // Pending parts join each write, so the first save that succeeds also stores what earlier ones
  // could not.
  unsigned parts = requested | pending_;
  // A list is written when it was touched since its last save, or when a failed save left it pending.
  const std::pair<unsigned, bool> lists[] = {
      {kSkinList, PlayerSkinList.AccessedAfterSave()},
      {kReleaseActionList, PlayerReleaseActionList.AccessedAfterSave()},
      {kRewardItemList, PlayerRewardItemList.AccessedAfterSave()}};
  // Example: all parts requested (31), nothing pending and only the skin list touched gives 31
  // without 8 and 16, which is 7. Had the release actions (8) been pending, the result would be
  // 15. A touched list that nobody asked for is not added.
  for (const auto& [part, touched] : lists)
    if (!touched && (pending_ & part) == 0) parts &= ~part;
  // Happens when only unchanged lists were asked for; no transaction is opened.
  if (parts == 0) return 0;
  // A wrapper without a record means the row could not be read: writing zeros over it would destroy it.
  if (((parts & kPlayerRow) && !PlayerEntity.HasValue()) ||
      ((parts & kAnalyticsRow) && !PlayerAnalyticsEntity.HasValue()))
    return Failed(parts, 1, "a player row was never read");

  SqlCipherDatabase& db = store_->Database();
  if (!db.IsOpen()) return Failed(parts, SqlCipherDatabase::kCantOpen, "the database is not open");
  // SQLite does not accept a BEGIN inside an open transaction, so this is refused up front. The
  // parts become pending and go out with a later save.
  if (db.InTransaction()) return Failed(parts, SqlCipherDatabase::kMisuse, "another write is under way");
  std::string error;
  // The in-memory marks change only after this returns, in Stored or Failed, so a rolled back
  // write never counts as saved.
  const int rc = WriteInOneTransaction(parts, error);
  if (rc != 0) return Failed(parts, rc, error);
  Stored(parts);
  return 0;
}

int ZnDataManagerModel::WriteInOneTransaction(unsigned parts, std::string& error) {
  SqlCipherDatabase& db = store_->Database();
  // When BEGIN itself fails there is nothing to roll back, hence the early return.
  int rc = db.Exec("BEGIN;");
  if (rc != SqlCipherDatabase::kOk) {
    error = db.ErrorMessage();
    return rc;
  }
  // Walks the bits 1, 2, 4, 8, 16 and stops at the first failure. It depends on the SavePart bits
  // being consecutive, with the player row first and the reward items last.
  for (unsigned part = kPlayerRow; rc == 0 && part <= kRewardItemList; part <<= 1)
    if (parts & part) rc = WritePart(part, error);
  if (rc == 0) {
    rc = db.Exec("COMMIT;");
    // Taken before the rollback below replaces it.
    if (rc != SqlCipherDatabase::kOk) error = db.ErrorMessage();
  }
  // A failed write may have ended the transaction already (the engine rolls back on a full disk).
  if (rc != 0 && db.InTransaction()) db.Exec("ROLLBACK;");
  // The outcome of the rollback is ignored on purpose of reporting: the caller gets the code of
  // the step that failed first.
  return rc;
}

int ZnDataManagerModel::WritePart(unsigned part, std::string& error) {
  PlayerStore& s = *store_;
  PlayerDAO* dao = nullptr;
  int rc = 0;
  // Remembers which DAO did the write, so the error handling after the switch can ask it for
  // details. Clearing the last failure first keeps an old error from being reported for this
  // write.
  auto run = [&](PlayerDAO& d, auto&& write) {
    dao = &d;
    d.ClearLastFailure();
    rc = write(d);
  };
  switch (part) {
    case kPlayerRow:
      run(s.PlayerDAO, [this](PlayerDAO& d) { return d.UpdateDataByEntity(1, PlayerEntity.Peek()); });
      break;
    case kAnalyticsRow:
      run(s.PlayerAnalyticsDAO,
          [this](PlayerDAO& d) { return d.UpdateDataByEntity(1, PlayerAnalyticsEntity.Peek()); });
      break;
    case kSkinList:
      run(s.PlayerSkinDAO, [this](PlayerDAO& d) { return d.UpdateDataByPendingList(PlayerSkinList); });
      break;
    case kReleaseActionList:
      run(s.PlayerReleaseActionDAO,
          [this](PlayerDAO& d) { return d.UpdateDataByPendingList(PlayerReleaseActionList); });
      break;
    case kRewardItemList:
      run(s.PlayerRewardItemDAO,
          [this](PlayerDAO& d) { return d.UpdateDataByPendingList(PlayerRewardItemList); });
      break;
    default:
      return 0;
  }
  if (rc != 0 && dao) {
    const auto& failure = dao->LastFailure();
    error = failure.Message.empty() ? "writing " + dao->TableName + " failed" : failure.Message;
    // The engine's own code replaces the DAO's general result. SaveStatus::StorageFull depends on
    // this: if a write returns 1 but the recorded failure is 13, 13 must reach LastErrorCode.
    if (failure.Code != 0) rc = failure.Code;
  }
  return rc;
}

// Runs only after a successful commit. Resetting the marks or dropping the deleted entries earlier
// would make a failed save forget what it still has to write.
void ZnDataManagerModel::Stored(unsigned parts) {
  if (parts & kPlayerRow) PlayerEntity.ResetAccess();
  if (parts & kAnalyticsRow) PlayerAnalyticsEntity.ResetAccess();
  auto done = [](auto& list) {
    list.ClearDeletedCache();
    list.ResetAccess();
  };
  if (parts & kSkinList) done(PlayerSkinList);
  if (parts & kReleaseActionList) done(PlayerReleaseActionList);
  if (parts & kRewardItemList) done(PlayerRewardItemList);
  // Must come before Behind is cleared below, as the message is meant only for the first success
  // after a failure.
  if (saveStatus_.Behind) Log::Info("save: the stored state has caught up (" + PartNames(parts) + ")");
  // Clearing every bit is correct because Write merged all pending parts into `parts` and never
  // filters out a pending list.
  pending_ = 0;
  saveStatus_.Behind = false;
}

int ZnDataManagerModel::Failed(unsigned parts, int code, const std::string& error) {
  pending_ |= parts;
  ++saveStatus_.FailedCount;
  // A code of 0 would read as success to the caller, so it is turned into 1.
  saveStatus_.LastErrorCode = code == 0 ? 1 : code;
  saveStatus_.LastError = error.empty() ? "the save failed" : error;
  // Counts streaks rather than single failures: three failed saves, a success and one more failure
  // give FailedCount 4 but FailureRuns 2.
  if (!saveStatus_.Behind) {
    saveStatus_.Behind = true;
    ++saveStatus_.FailureRuns;
  }
  Log::Error("save: writing " + PartNames(parts) + " failed (" + saveStatus_.LastError + ", code " +
             std::to_string(saveStatus_.LastErrorCode) +
             "); the changes stay in memory and every later save writes them");
  return saveStatus_.LastErrorCode;
}

}  // namespace af
