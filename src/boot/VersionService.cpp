/*
 * Decides from the version row, the released-master list and the player's saved versions whether
 * the app or its master data is out of date. RefreshAppVersion overwrites the saved app version,
 * so ShouldUpdateGameMaster has to be asked first or it no longer sees the change.
 */
#include "boot/VersionService.h"

#include "base/Globals.h"
#include "base/ZnAppVersion.h"
#include "data/ZnDataManager.h"
#include "util/ZnUtil.h"

namespace af {

bool VersionService::IsForceUpdateAppVersion() {
  const auto& min = GD::M().VersionEntity.MinVersionAndroid;
  return !ZnUtil::IsUnlockTargetAppVer(min.value_or(""), ZnAppVersion::GetAppVersion());
}

ReleasedMasterEntity VersionService::GetGameMasterReleasedMasterEntity() {
  const auto& list = GD::M().ReleasedMasterList;
  if (list.empty()) return {};
  const std::string app = ZnAppVersion::GetAppVersion();
  for (const auto& row : list)
    if (row.AppVersion && *row.AppVersion == app) return row;
  return list.back();
}

int32_t VersionService::GetGameMasterVersion() {
  return GetGameMasterReleasedMasterEntity().AndroidMasterVersion;
}

bool VersionService::IsLocalGameMasterVersionOld() {
  return GD::M().PlayerEntity.Value().GameVersion < GetGameMasterVersion();
}

// Any difference counts, a lower version included.
bool VersionService::IsAppVersionUp() {
  return GD::M().PlayerEntity.Value().OldAppVersion.value_or("") != ZnAppVersion::GetAppVersion();
}

bool VersionService::ShouldUpdateGameMaster() {
  auto& m = GD::M();
  // Data already marked ready ends the matter, even when EveryTimeUpdate is 1.
  if (m.IsReady(static_cast<int32_t>(ZnDataManagerModel::DownloadTypes::Game))) return false;
  if (IsAppVersionUp() || m.VersionEntity.EveryTimeUpdate == 1) return true;
  return IsLocalGameMasterVersionOld();
}

void VersionService::RefreshAppVersion() {
  if (!IsAppVersionUp()) return;
  auto& p = GD::M().PlayerEntity.Value();
  p.OldAppVersion = ZnAppVersion::GetAppVersion();
  p.EnableReview = true;
  p.ClearCountForReview = 0;
  GD::M().SavePlayerEntity();
}

}  // namespace af
