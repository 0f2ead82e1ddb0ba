#include "boot/DebugService.h"

#include "data/SaveDataUtility.h"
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

void DebugService::SetManualDateTime(bool isManual, int64_t diff) {
  SaveDataUtility::Set("isManualDateTime", isManual);
  SaveDataUtility::SetInt64("manualDiffTime", diff);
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

}  // namespace af
