/*
 * Keeps the debug switches in two places: the clock offset goes through SaveDataUtility, the
 * others through StoredSettings, whose setters here save at once and only log a failure. The
 * getters fall back to off, 0 or "dev", so ApplyMasterEnv asks HasMasterEnv first to tell a choice
 * from the default.
 */
#include "boot/DebugService.h"

#include "base/ZnTimeUtil.h"
#include "data/SaveDataUtility.h"
#include "data/records/PlayerRecords.h"
#include "platform/core/Log.h"
#include "platform/storage/StoredSettings.h"

namespace af {

namespace {
void SaveSettings() {
  if (auto saved = StoredSettings::Get().Save(); !saved)
    Log::Warn("cannot store the debug settings: " + saved.Error());
}
}  // namespace

bool DebugService::IsManualDateTime() {
  return SaveDataUtility::Get("isManualDateTime", false);
}

// The offset is stored even when isManual is false, but the clock then gets 0. With true and 3600,
// GetNow runs an hour ahead in development builds.
void DebugService::SetManualDateTime(bool isManual, int64_t diff) {
  SaveDataUtility::Set("isManualDateTime", isManual);
  SaveDataUtility::SetInt64("manualDiffTime", diff);
  ZnTimeUtil::SetManualOffset(isManual ? diff : 0);
}

void DebugService::ApplyStoredManualDateTime() {
  ZnTimeUtil::SetManualOffset(IsManualDateTime() ? GetManualDiffTime() : 0);
}

int64_t DebugService::GetManualDiffTime() {
  return SaveDataUtility::GetInt64("manualDiffTime", 0);
}

bool DebugService::IsDebugRemoveAdMode() {
  return StoredSettings::Get().GetInt("IsDebugRemoveAdMode", 0) == 1;
}
void DebugService::SetIsDebugRemoveAdMode(bool on) {
  StoredSettings::Get().SetInt("IsDebugRemoveAdMode", on ? 1 : 0);
  SaveSettings();
}
bool DebugService::IsForceUpdateMaster() {
  return StoredSettings::Get().GetInt("IsForceUpdateMaster", 0) == 1;
}
void DebugService::SetIsForceUpdateMaster(bool on) {
  StoredSettings::Get().SetInt("IsForceUpdateMaster", on ? 1 : 0);
  SaveSettings();
}
std::string DebugService::MasterEnv() {
  return StoredSettings::Get().GetString("MasterEnv", "dev");
}
void DebugService::SetMasterEnv(const std::string& env) {
  StoredSettings::Get().SetString("MasterEnv", env);
  SaveSettings();
}
bool DebugService::HasMasterEnv() {
  return StoredSettings::Get().HasKey("MasterEnv");
}

void DebugService::ApplyMasterEnv([[maybe_unused]] PlayerEntity& player) {
#if !defined(ANTFEAST_RELEASE_BUILD)
  if (!HasMasterEnv()) return;
  const std::string env = MasterEnv();
  if (env.empty()) return;
  // A player without an environment compares as an empty text, so a first choice also counts as a
  // change. The test has to precede the assignment below, which makes both names equal.
  if (player.MasterEnv.value_or("") != env || IsForceUpdateMaster()) {
    Log::Info("debug master environment " + env + ": the game master is loaded anew");
    player.GameVersion = 0;
  }
  player.MasterEnv = env;
  // Left on, the switch would clear GameVersion again at each later call.
  if (IsForceUpdateMaster()) SetIsForceUpdateMaster(false);
#endif
}

}  // namespace af
