#pragma once
// The developer switches kept between runs: a manual clock offset in the save file, and the debug
// menu's switches in the stored settings.
#include <cstdint>
#include <string>

namespace af {

struct DebugService {
  static bool IsManualDateTime();
  static void SetManualDateTime(bool isManual, int64_t diff);
  static int64_t GetManualDiffTime();

  static bool IsDebugRemoveAdMode();
  static void SetIsDebugRemoveAdMode(bool on);
  static bool IsForceUpdateMaster();
  static void SetIsForceUpdateMaster(bool on);
  static std::string MasterEnv();
  static void SetMasterEnv(const std::string& env);
};

}  // namespace af
