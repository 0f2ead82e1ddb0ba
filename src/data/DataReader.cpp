/*
 * Fills the catalogue from the database in three separate steps: version data, player data and
 * master lists. Each step names a table and a record type and leaves the reading and converting to
 * the header's templates. All reads go through the store's one shared table reader, which every
 * read points at its own table, so they must run one after another. Only the single-row reads
 * decide a step's result; trouble in a list shows in the log and as an empty or shorter list.
 */
#include "data/DataReader.h"

namespace af {

void DataReader::LogUnreadable(std::string_view tableName, std::string_view reason) {
  Log::Warn("database: the list of " + std::string(tableName) + " is empty: " + std::string(reason));
}

void DataReader::LogBadRow(std::string_view tableName, std::size_t position, std::string_view consequence) {
  // Positions count from zero and the message from one: position 0 is reported as row 1. This is
  // the place in the query result, not the row's id.
  Log::Error("database: row " + std::to_string(position + 1) + " of " + std::string(tableName) +
             " does not fit its record; " + std::string(consequence));
}

bool DataReader::CacheVersionData(ZnDataManagerModel& model) {
  std::optional<VersionEntity> version;
  const ReadStatus status = GetEntityData("1", version, VersionEntity::TableName);
  if (status != ReadStatus::Found) {
    Log::Error(std::string("database: the version row ") + ToString(status));
  }
  // Without a readable row the record is overwritten with a default one, so values from an earlier
  // load do not linger.
  model.VersionEntity = version.value_or(VersionEntity{});
  // The list is read even when the version row failed, and an empty list does not change the
  // result.
  model.ReleasedMasterList = GetEntityList<ReleasedMasterEntity>(ReleasedMasterEntity::TableName);
  return status == ReadStatus::Found;
}

bool DataReader::CachePlayerData(ZnDataManagerModel& model) {
  // On any failure the wrapper ends up holding no record, so the result should be checked before
  // the analytics row is used.
  const ReadStatus status = GetEntityData("1", model.PlayerAnalyticsEntity, PlayerAnalyticsEntity::TableName);
  if (status != ReadStatus::Found) {
    Log::Error(std::string("database: the analytics row ") + ToString(status));
  }
  // Each assignment replaces the whole observer, including its deleted rows and its touched mark;
  // changes not yet saved are lost if this runs again.
  model.PlayerSkinList = GetPlayerEntityCollectionObserver<PlayerSkinEntity>(PlayerSkinEntity::TableName);
  model.PlayerReleaseActionList =
      GetPlayerEntityCollectionObserver<PlayerReleaseActionEntity>(PlayerReleaseActionEntity::TableName);
  model.PlayerRewardItemList =
      GetPlayerEntityCollectionObserver<PlayerRewardItemEntity>(PlayerRewardItemEntity::TableName);
  return status == ReadStatus::Found;
}

// Gives no result: a missing table only logs a warning and leaves its list empty. A bad row cuts
// the list short, so ten rows with the fourth unreadable give three records.
void DataReader::CacheMasterData(ZnDataManagerModel& model) {
  auto& m = model;
  m.ParameterList = GetEntityList<ParameterEntity>(ParameterEntity::TableName);
  m.WordList = GetEntityList<WordEntity>(WordEntity::TableName);
  m.SdkIdsList = GetEntityList<SdkIdsEntity>(SdkIdsEntity::TableName);
  m.IAPProductList = GetEntityList<IapProductEntity>(IapProductEntity::TableName);
  m.PushList = GetEntityList<PushEntity>(PushEntity::TableName);
  m.SkinList = GetEntityList<SkinEntity>(SkinEntity::TableName);
  m.BoxCoinList = GetEntityList<BoxCoinEntity>(BoxCoinEntity::TableName);
  m.GDPRPartnerLinkList = GetEntityList<GDPRPartnerLinkEntity>(GDPRPartnerLinkEntity::TableName);
  m.ABTestList = GetEntityList<ABTestEntity>(ABTestEntity::TableName);
  m.TenjinEventList = GetEntityList<TenjinEventEntity>(TenjinEventEntity::TableName);
  m.StageList = GetEntityList<StageEntity>(StageEntity::TableName);
  m.StageOrderList = GetEntityList<StageOrderEntity>(StageOrderEntity::TableName);
  m.FieldList = GetEntityList<FieldEntity>(FieldEntity::TableName);
  m.StageContentList = GetEntityList<StageContentEntity>(StageContentEntity::TableName);
  m.ShopSpeedList = GetEntityList<ShopSpeedEntity>(ShopSpeedEntity::TableName);
  m.ShopCapacityList = GetEntityList<ShopCapacityEntity>(ShopCapacityEntity::TableName);
  m.BlockList = GetEntityList<BlockEntity>(BlockEntity::TableName);
  m.FoodList = GetEntityList<FoodEntity>(FoodEntity::TableName);
  m.UpgradeAntNumberList = GetEntityList<UpgradeAntNumberEntity>(UpgradeAntNumberEntity::TableName);
  m.AntFormationList = GetEntityList<AntFormationEntity>(AntFormationEntity::TableName);
  m.UpgradeAntScaleList = GetEntityList<UpgradeAntScaleEntity>(UpgradeAntScaleEntity::TableName);
  m.UpgradeAntAnimationList = GetEntityList<UpgradeAntAnimationEntity>(UpgradeAntAnimationEntity::TableName);
  m.UpgradePlayerSpeedList = GetEntityList<UpgradePlayerSpeedEntity>(UpgradePlayerSpeedEntity::TableName);
  m.UpgradePlayerCapacityList =
      GetEntityList<UpgradePlayerCapacityEntity>(UpgradePlayerCapacityEntity::TableName);
  m.UpgradeTrolleySpeedList = GetEntityList<UpgradeTrolleySpeedEntity>(UpgradeTrolleySpeedEntity::TableName);
  m.UpgradeTrolleyCapacityList =
      GetEntityList<UpgradeTrolleyCapacityEntity>(UpgradeTrolleyCapacityEntity::TableName);
  m.DropRewardItemList = GetEntityList<DropRewardItemEntity>(DropRewardItemEntity::TableName);
  m.RewardItemList = GetEntityList<RewardItemEntity>(RewardItemEntity::TableName);
  m.BgList = GetEntityList<BgEntity>(BgEntity::TableName);
  m.TrolleyList = GetEntityList<TrolleyEntity>(TrolleyEntity::TableName);
}

}  // namespace af
