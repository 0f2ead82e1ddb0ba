#pragma once
// Records of the version master: the version gate and the game-master version released for each app
// version. Both tables must arrive in the version master download.
#include <cstdint>
#include <string_view>

#include "data/records/FieldTable.h"
#include "data/records/OptionalText.h"
#include "data/records/ZnEntityMaster.h"

namespace af {

// The version gate; one row, id 1. The iOS fields are carried, not read.
struct VersionEntity : ZnEntityMaster {
#define AF_VERSION_ENTITY_FIELDS(F)                                    \
  F(int32_t, Id, "id")                                                 \
  F(OptionalText, MinVersionIos, "min_version_ios")                    \
  F(OptionalText, MinVersionAndroid, "min_version_android")            \
  F(OptionalText, ForceUpdateLinkIos, "force_update_link_ios")         \
  F(OptionalText, ForceUpdateLinkAndroid, "force_update_link_android") \
  F(int32_t, EveryTimeUpdate, "every_time_update")
  AF_RECORD_FIELDS(AF_VERSION_ENTITY_FIELDS)

  static constexpr std::string_view TableName = "version_info";
  AF_RECORD_FIELD_TABLE(VersionEntity, AF_VERSION_ENTITY_FIELDS)
#undef AF_VERSION_ENTITY_FIELDS
};

// Which game-master version belongs to which app version (the app version compares exactly).
struct ReleasedMasterEntity : ZnEntityMaster {
#define AF_RELEASED_MASTER_ENTITY_FIELDS(F)          \
  F(int32_t, Id, "id")                               \
  F(OptionalText, AppVersion, "app_version")         \
  F(int32_t, IosMasterVersion, "ios_master_version") \
  F(int32_t, AndroidMasterVersion, "android_master_version")
  AF_RECORD_FIELDS(AF_RELEASED_MASTER_ENTITY_FIELDS)

  static constexpr std::string_view TableName = "released_master";
  AF_RECORD_FIELD_TABLE(ReleasedMasterEntity, AF_RELEASED_MASTER_ENTITY_FIELDS)
#undef AF_RELEASED_MASTER_ENTITY_FIELDS
};

}  // namespace af
