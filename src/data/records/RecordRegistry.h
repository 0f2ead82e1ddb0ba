#pragma once
// The one list of every table the game keeps, with each table's family and field table, so the loaders
// and the player tables can find a record type's columns by table name.
#include <cstddef>
#include <span>
#include <string_view>
#include <type_traits>

#include "data/records/FieldInfo.h"
#include "data/records/Records.h"

namespace af {

struct RecordInfo {
  std::string_view TableName;
  bool IsPlayer;         // a player table (stored from the player's progress, never downloaded)
  bool InVersionMaster;  // arrives in the version master download rather than the game master
  std::span<const FieldInfo> Fields;
};

template <class... R>
struct RecordTypeList {
  static constexpr std::size_t Size = sizeof...(R);
};

// Every record type that has a table, in the order AllRecordInfos() lists them.
using AllRecordTypes =
    RecordTypeList<VersionEntity, ReleasedMasterEntity, ParameterEntity, WordEntity, ABTestEntity,
                   SdkIdsEntity, IapProductEntity, PushEntity, SkinEntity, BoxCoinEntity,
                   GDPRPartnerLinkEntity, TenjinEventEntity, StageEntity, StageOrderEntity, FieldEntity,
                   StageContentEntity, ShopSpeedEntity, ShopCapacityEntity, BlockEntity, FoodEntity,
                   UpgradeAntNumberEntity, AntFormationEntity, UpgradeAntScaleEntity,
                   UpgradeAntAnimationEntity, UpgradePlayerSpeedEntity, UpgradePlayerCapacityEntity,
                   UpgradeTrolleySpeedEntity, UpgradeTrolleyCapacityEntity, DropRewardItemEntity,
                   RewardItemEntity, BgEntity, TrolleyEntity, PlayerEntity, PlayerAnalyticsEntity,
                   PlayerSkinEntity, PlayerReleaseActionEntity, PlayerRewardItemEntity>;

// Null when no record type has that table name (names compare exactly).
const RecordInfo* FindRecordInfo(std::string_view tableName);
std::span<const RecordInfo> AllRecordInfos();

namespace record_registry_detail {

template <class R, class List>
struct IndexOf;
template <class R, class... Rest>
struct IndexOf<R, RecordTypeList<R, Rest...>> : std::integral_constant<std::size_t, 0> {};
template <class R, class First, class... Rest>
struct IndexOf<R, RecordTypeList<First, Rest...>>
    : std::integral_constant<std::size_t, 1 + IndexOf<R, RecordTypeList<Rest...>>::value> {};
// Reached only for a type missing from the list, so the error names the type.
template <class R>
struct IndexOf<R, RecordTypeList<>> {
  static_assert(!std::is_same_v<R, R>, "record type is not in AllRecordTypes");
};

}  // namespace record_registry_detail

// The registry entry of a record type; a type that is not registered does not compile.
template <class R>
const RecordInfo& RecordInfoOf() {
  return AllRecordInfos()[record_registry_detail::IndexOf<R, AllRecordTypes>::value];
}

}  // namespace af
