#include "data/ZnDataManagerModel.h"

#include <cctype>
#include <string>
#include <variant>

#include "data/PlayerStore.h"
#include "data/sqlite/NumberText.h"
#include "platform/core/Log.h"
#include "platform/storage/SqlCipherDatabase.h"

namespace af {
namespace {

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
      return std::nullopt;
    case FieldKind::Float32: {
      if (i) return FieldValue{static_cast<double>(*i)};
      if (d) return FieldValue{*d};
      if (absent) return FieldValue{0.0};
      double parsed = 0;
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
      if (number_text::ParseReal(*s, number)) return FieldValue{number != 0.0};
      return std::nullopt;
    }
    case FieldKind::Text:
      if (s) return FieldValue{*s};
      if (absent) return FieldValue{std::monostate{}};
      return std::nullopt;
  }
  return std::nullopt;
}

int NoStore(std::string_view table) {
  Log::Error("save: " + std::string(table) + " not written: the player tables are not open");
  return SqlCipherDatabase::kCantOpen;
}

int Reported(int rc, std::string_view table) {
  if (rc != 0) {
    Log::Error("save: writing " + std::string(table) + " failed (code " + std::to_string(rc) +
               "); the change stays in memory for the next save");
  }
  return rc;
}

}  // namespace

bool ZnDataManagerModel::ConvertFields(const DataRow& row, std::span<const FieldInfo> fields, void* record) {
  for (const auto& field : fields) {
    const auto value = ToFieldValue(field.Kind, row[field.Column]);
    if (!value || !field.Set(record, *value)) return false;
  }
  return true;
}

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

int ZnDataManagerModel::SavePlayerEntity() {
  if (!store_) return NoStore(::af::PlayerEntity::TableName);
  // A wrapper without a record means the row could not be read: writing zeros over it would destroy it.
  if (!PlayerEntity.HasValue()) return Reported(1, ::af::PlayerEntity::TableName);
  const int rc = store_->PlayerDAO.UpdateDataByEntity(1, PlayerEntity.Peek());
  if (rc == 0) PlayerEntity.ResetAccess();
  return Reported(rc, ::af::PlayerEntity::TableName);
}

int ZnDataManagerModel::SavePlayerAnalytics() {
  if (!store_) return NoStore(::af::PlayerAnalyticsEntity::TableName);
  if (!PlayerAnalyticsEntity.HasValue()) return Reported(1, ::af::PlayerAnalyticsEntity::TableName);
  const int rc = store_->PlayerAnalyticsDAO.UpdateDataByEntity(1, PlayerAnalyticsEntity.Peek());
  if (rc == 0) PlayerAnalyticsEntity.ResetAccess();
  return Reported(rc, ::af::PlayerAnalyticsEntity::TableName);
}

int ZnDataManagerModel::SavePlayerSkinData() {
  if (!store_) return NoStore(PlayerSkinEntity::TableName);
  return Reported(store_->PlayerSkinDAO.UpdateDataByPlayerEntityList(PlayerSkinList, false),
                  PlayerSkinEntity::TableName);
}

int ZnDataManagerModel::SavePlayerReleaseActionData() {
  if (!store_) return NoStore(PlayerReleaseActionEntity::TableName);
  return Reported(store_->PlayerReleaseActionDAO.UpdateDataByPlayerEntityList(PlayerReleaseActionList, false),
                  PlayerReleaseActionEntity::TableName);
}

int ZnDataManagerModel::SavePlayerRewardItemData() {
  if (!store_) return NoStore(PlayerRewardItemEntity::TableName);
  return Reported(store_->PlayerRewardItemDAO.UpdateDataByPlayerEntityList(PlayerRewardItemList, false),
                  PlayerRewardItemEntity::TableName);
}

int ZnDataManagerModel::SavePlayerData() {
  // Reward items are part of the player data too: an item opened just before the app went to the
  // background must not be lost. Their write is gated by the access mark, so it costs nothing when
  // nothing changed.
  const int results[] = {SavePlayerEntity(), SavePlayerAnalytics(), SavePlayerSkinData(),
                         SavePlayerReleaseActionData(), SavePlayerRewardItemData()};
  for (int rc : results)
    if (rc != 0) return rc;
  return 0;
}

}  // namespace af
