#pragma once
// The catalogue of the run: every master table as a plain list, the player rows in their
// change-tracking wrappers, the readiness flags of the master downloads, and the save operations that
// write the player rows back. Filled by the data manager's reader; services read the lists and change
// player rows through the wrappers, and never keep copies.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "data/EntityCollectionObserver.h"
#include "data/EntityObserver.h"
#include "data/records/RecordRegistry.h"
#include "data/records/Records.h"
#include "data/sqlite/DataRow.h"

namespace af {

class PlayerStore;

class ZnDataManagerModel {
 public:
  // The master downloads; also the bits of ReadyFlag.
  enum class DownloadTypes : int32_t { Version = 1, Game = 2, BroadCast = 65535 };

  // The master downloads finished in this load, by DownloadTypes bit.
  int32_t ReadyFlag = 0;
  EntityObserver<::af::PlayerEntity> PlayerEntity;
  EntityObserver<::af::PlayerAnalyticsEntity> PlayerAnalyticsEntity;
  EntityCollectionObserver<::af::PlayerSkinEntity> PlayerSkinList;
  EntityCollectionObserver<::af::PlayerReleaseActionEntity> PlayerReleaseActionList;
  EntityCollectionObserver<::af::PlayerRewardItemEntity> PlayerRewardItemList;
  ::af::VersionEntity VersionEntity;
  std::vector<::af::ReleasedMasterEntity> ReleasedMasterList;
  std::vector<::af::ParameterEntity> ParameterList;
  std::vector<::af::WordEntity> WordList;
  std::vector<::af::SdkIdsEntity> SdkIdsList;
  std::vector<::af::IapProductEntity> IAPProductList;
  std::vector<::af::PushEntity> PushList;
  std::vector<::af::SkinEntity> SkinList;
  std::vector<::af::BoxCoinEntity> BoxCoinList;
  std::vector<::af::GDPRPartnerLinkEntity> GDPRPartnerLinkList;
  std::vector<::af::ABTestEntity> ABTestList;
  std::vector<::af::TenjinEventEntity> TenjinEventList;
  std::vector<::af::StageEntity> StageList;
  std::vector<::af::StageOrderEntity> StageOrderList;
  std::vector<::af::FieldEntity> FieldList;
  std::vector<::af::StageContentEntity> StageContentList;
  std::vector<::af::ShopSpeedEntity> ShopSpeedList;
  std::vector<::af::ShopCapacityEntity> ShopCapacityList;
  std::vector<::af::BlockEntity> BlockList;
  std::vector<::af::FoodEntity> FoodList;
  std::vector<::af::UpgradeAntNumberEntity> UpgradeAntNumberList;
  std::vector<::af::AntFormationEntity> AntFormationList;
  std::vector<::af::UpgradeAntScaleEntity> UpgradeAntScaleList;
  std::vector<::af::UpgradeAntAnimationEntity> UpgradeAntAnimationList;
  std::vector<::af::UpgradePlayerSpeedEntity> UpgradePlayerSpeedList;
  std::vector<::af::UpgradePlayerCapacityEntity> UpgradePlayerCapacityList;
  std::vector<::af::UpgradeTrolleySpeedEntity> UpgradeTrolleySpeedList;
  std::vector<::af::UpgradeTrolleyCapacityEntity> UpgradeTrolleyCapacityList;
  std::vector<::af::DropRewardItemEntity> DropRewardItemList;
  std::vector<::af::RewardItemEntity> RewardItemList;
  std::vector<::af::BgEntity> BgList;
  std::vector<::af::TrolleyEntity> TrolleyList;

  // Converts one row into a record of type T: every field from the column of its name, by the field's
  // kind. Gives none when a value does not fit its field (see ConvertFields) or T has no table.
  template <class T>
  static std::optional<T> ConvertToEntity(const DataRow& row) {
    if constexpr (IsRecordType<T>()) {
      T record{};
      if (!ConvertFields(row, T::Fields(), &record)) return std::nullopt;
      return record;
    } else {
      return std::nullopt;
    }
  }
  // Fills the fields of `record` (which must be of the type whose table `fields` is) from `row`:
  //   int32, int64, enumerations: an integer that fits the field; anything else fails;
  //   float: an integer or real, a text in the invariant number form; absent gives 0;
  //   bool: a number (not 0 is true), a text "True"/"False" in any letter case or a number text;
  //         absent gives false;
  //   text: a text, or absent.
  // False at the first value that does not fit.
  static bool ConvertFields(const DataRow& row, std::span<const FieldInfo> fields, void* record);

  static std::optional<::af::VersionEntity> ConvertToVersionEntity(const DataRow& row);
  static std::optional<::af::ReleasedMasterEntity> ConvertToReleasedMasterEntity(const DataRow& row);
  static std::optional<::af::ParameterEntity> ConvertToParameterEntity(const DataRow& row);
  static std::optional<::af::WordEntity> ConvertToWordEntity(const DataRow& row);
  static std::optional<::af::ABTestEntity> ConvertToABTestEntity(const DataRow& row);
  static std::optional<::af::SdkIdsEntity> ConvertToSdkIdsEntity(const DataRow& row);
  static std::optional<::af::IapProductEntity> ConvertToIapProductEntity(const DataRow& row);
  static std::optional<::af::PushEntity> ConvertToPushEntity(const DataRow& row);
  static std::optional<::af::SkinEntity> ConvertToSkinEntity(const DataRow& row);
  static std::optional<::af::BoxCoinEntity> ConvertToBoxCoinEntity(const DataRow& row);
  static std::optional<::af::GDPRPartnerLinkEntity> ConvertToGDPRPartnerLinkEntity(const DataRow& row);
  static std::optional<::af::TenjinEventEntity> ConvertToTenjinEventEntity(const DataRow& row);
  static std::optional<::af::StageEntity> ConvertToStageEntity(const DataRow& row);
  static std::optional<::af::StageOrderEntity> ConvertToStageOrderEntity(const DataRow& row);
  static std::optional<::af::FieldEntity> ConvertToFieldEntity(const DataRow& row);
  static std::optional<::af::StageContentEntity> ConvertToStageContentEntity(const DataRow& row);
  static std::optional<::af::ShopSpeedEntity> ConvertToShopSpeedEntity(const DataRow& row);
  static std::optional<::af::ShopCapacityEntity> ConvertToShopCapacityEntity(const DataRow& row);
  static std::optional<::af::BlockEntity> ConvertToBlockEntity(const DataRow& row);
  static std::optional<::af::FoodEntity> ConvertToFoodEntity(const DataRow& row);
  static std::optional<::af::UpgradeAntNumberEntity> ConvertToUpgradeAntNumberEntity(const DataRow& row);
  static std::optional<::af::AntFormationEntity> ConvertToAntFormationEntity(const DataRow& row);
  static std::optional<::af::UpgradeAntScaleEntity> ConvertToUpgradeAntScaleEntity(const DataRow& row);
  static std::optional<::af::UpgradeAntAnimationEntity> ConvertToUpgradeAntAnimationEntity(
      const DataRow& row);
  static std::optional<::af::UpgradePlayerSpeedEntity> ConvertToUpgradePlayerSpeedEntity(const DataRow& row);
  static std::optional<::af::UpgradePlayerCapacityEntity> ConvertToUpgradePlayerCapacityEntity(
      const DataRow& row);
  static std::optional<::af::UpgradeTrolleySpeedEntity> ConvertToUpgradeTrolleySpeedEntity(
      const DataRow& row);
  static std::optional<::af::UpgradeTrolleyCapacityEntity> ConvertToUpgradeTrolleyCapacityEntity(
      const DataRow& row);
  static std::optional<::af::DropRewardItemEntity> ConvertToDropRewardItemEntity(const DataRow& row);
  static std::optional<::af::RewardItemEntity> ConvertToRewardItemEntity(const DataRow& row);
  static std::optional<::af::BgEntity> ConvertToBgEntity(const DataRow& row);
  static std::optional<::af::TrolleyEntity> ConvertToTrolleyEntity(const DataRow& row);
  static std::optional<::af::PlayerEntity> ConvertToPlayerEntity(const DataRow& row);
  static std::optional<::af::PlayerAnalyticsEntity> ConvertToPlayerAnalyticsEntity(const DataRow& row);
  static std::optional<::af::PlayerSkinEntity> ConvertToPlayerSkinEntity(const DataRow& row);
  static std::optional<::af::PlayerReleaseActionEntity> ConvertToPlayerReleaseActionEntity(
      const DataRow& row);
  static std::optional<::af::PlayerRewardItemEntity> ConvertToPlayerRewardItemEntity(const DataRow& row);

  void InitReady() { ReadyFlag = 0; }
  void SetReady(int32_t type) { ReadyFlag |= type; }
  // True when every bit of `type` is set.
  bool IsReady(int32_t type) const { return (ReadyFlag & type) == type; }
  void SetAllReady() { ReadyFlag = 0xFFFF; }

  // The store the save operations write to; set when the player tables are opened. Without one every
  // save fails (and says so).
  void AttachStore(PlayerStore* store) { store_ = store; }
  PlayerStore* Store() const { return store_; }

  // The saves return 0 when the rows are stored. The single rows are written every time; the lists only
  // when touched since their last save. Whatever one call writes is one transaction: it is stored whole
  // or not at all. A failure is logged, counted in the save status and returned; the records keep their
  // values and the failed parts stay pending, so every later save writes them too and nothing is lost
  // once the store takes writes again.
  int SavePlayerEntity();
  int SavePlayerAnalytics();
  int SavePlayerSkinData();
  int SavePlayerReleaseActionData();
  int SavePlayerRewardItemData();
  // The player row, the analytics row and the three lists, in one transaction.
  int SavePlayerData();
  // Writes what earlier saves failed to store, if anything (0 when nothing is pending).
  int RetryPendingSaves();

  // What the saves of this run have stored, for the player's message and the run report.
  struct SaveStatus {
    // Saves that failed.
    int32_t FailedCount = 0;
    // The engine's code and message of the last failure ("database or disk is full"); empty when none.
    int LastErrorCode = 0;
    std::string LastError;
    // A save failed and no later one has caught up: the stored state is behind the one in memory.
    bool Behind = false;
    // Runs of failures: raised by the first failure after the stored state was last up to date.
    int32_t FailureRuns = 0;

    // The last failure was the engine's "database or disk is full".
    bool StorageFull() const { return LastErrorCode == kStorageFullCode; }
    static constexpr int kStorageFullCode = 13;
  };
  const SaveStatus& GetSaveStatus() const { return saveStatus_; }

  // One player action, stored as one commit: the saves asked for while a scope lives are held and
  // written together, in one transaction, when the outermost scope ends. A scope in which nothing
  // asked for a save writes nothing.
  class SaveScope {
   public:
    explicit SaveScope(ZnDataManagerModel& model);
    ~SaveScope() { End(); }
    SaveScope(const SaveScope&) = delete;
    SaveScope& operator=(const SaveScope&) = delete;
    // Ends the scope now; the result of its save (0 also when an outer scope still holds it).
    int End();

   private:
    ZnDataManagerModel* model_;
  };

 private:
  template <class T>
  static constexpr bool IsRecordType() {
    return IsInList<T>(AllRecordTypes{});
  }
  template <class T, class... R>
  static constexpr bool IsInList(RecordTypeList<R...>) {
    return (std::is_same_v<T, R> || ...);
  }

  // Bits of the parts a save writes.
  enum SavePart : unsigned {
    kPlayerRow = 1,
    kAnalyticsRow = 2,
    kSkinList = 4,
    kReleaseActionList = 8,
    kRewardItemList = 16,
    kAllParts = 31,
  };
  int Save(unsigned parts);
  int Write(unsigned parts);
  int WriteInOneTransaction(unsigned parts, std::string& error);
  int WritePart(unsigned part, std::string& error);
  void Stored(unsigned parts);
  int Failed(unsigned parts, int code, const std::string& error);

  PlayerStore* store_ = nullptr;
  SaveStatus saveStatus_;
  // Parts a failed save left unstored.
  unsigned pending_ = 0;
  // Open save scopes, and the parts asked for inside them.
  int scopeDepth_ = 0;
  unsigned held_ = 0;
};

}  // namespace af
