#pragma once
// The app-level manager: fills the service registry, keeps the boot flags, runs the settings step,
// the master step and the caching step of the boot.
#include <functional>
#include <memory>

#include "base/ZnSingletonComponent.h"
#include "boot/ServiceFactory.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineHandle.h"

namespace af {

class ZnGameManager : public ZnSingletonComponent<ZnGameManager> {
 public:
  bool HasMasterCashe = false;
  bool IsReboot = false;
  bool IsAssetBundleMode = false;
  bool IsInMaintenance = false;
  bool IsInitialized = false;
  bool IsInGamePause = false;

  float TimeScale() const { return timeScale_; }
  // Stores the value and, once master data is cached, applies it as the engine's time scale.
  void SetTimeScale(float scale);

  bool IsSetting() const { return isSetting; }
  bool HasResolved() const { return hasResolved_; }

  // The factory the services are made with; set before the Loading scene is first built.
  static void SetServiceFactory(ServiceFactory factory);
  static ServiceFactory& Factory();
  // The boot switches the log off, as a shipped build prints nothing; developers keep it on.
  static inline bool KeepLogOutput = false;

  Routine InitSetting();
  Routine LoadMasterDataAsync(std::function<void()> failedCB);
  void CasheData();
  void SetResolution();
  void Reboot();
  // Asks the server time and ends when the answer was read or the request failed (then failedCB).
  Routine SyncServerTime(std::function<void()> failedCB);

  // The app goes to the background (true) or comes back (false): saves and books the
  // notifications on the way out, cancels them and checks the network on the way back.
  void OnApplicationPause(bool pauseStatus);
  // Restarts the resume check; at most one runs.
  void Resume();
  Routine OnResume();

 protected:
  void Awake() override;

 private:
  float timeScale_ = 1.f;
  bool hasResolved_ = false;
  bool isSetting = false;
  RoutineHandle resumeRoutine;
};

}  // namespace af
