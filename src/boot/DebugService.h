#pragma once
// The developer switches kept between runs: a manual clock offset in the save file, and the debug
// menu's switches in the stored settings. In development builds they take effect: the manual offset
// moves the game clock, the chosen master environment is loaded at the next boot, and the no-ads
// switch keeps interstitials and banners away. Release builds store them and ignore them.
#include <cstdint>
#include <string>

namespace af {

struct PlayerEntity;

struct DebugService {
  static bool IsManualDateTime();
  static void SetManualDateTime(bool isManual, int64_t diff);
  static int64_t GetManualDiffTime();
  // Hands the stored manual offset to the game clock (once the save file can be read, at boot).
  static void ApplyStoredManualDateTime();

  static bool IsDebugRemoveAdMode();
  static void SetIsDebugRemoveAdMode(bool on);
  static bool IsForceUpdateMaster();
  static void SetIsForceUpdateMaster(bool on);
  static std::string MasterEnv();
  static void SetMasterEnv(const std::string& env);
  // Whether the debug menu chose an environment (the stored name, not the default).
  static bool HasMasterEnv();
  // The master step's debug override: the chosen environment replaces the one the remote
  // configuration named (a change, or a forced update, clears GameVersion so the game master is
  // downloaded anew); the forced update is spent. Does nothing in release builds or when no
  // environment was chosen.
  static void ApplyMasterEnv(PlayerEntity& player);
};

}  // namespace af
