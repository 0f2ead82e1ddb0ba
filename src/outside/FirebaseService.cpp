/*
 * Runs a chain of SDK callbacks: dependency check, defaults, fetch, activation, then the loaded
 * flag. The boot's wait polls that flag, which its own timer raises as well, so a chain that stops
 * early costs the full time-out.
 */
#include "outside/FirebaseService.h"

#include "platform/core/TimerManager.h"
#include "services/GlobalMasterEnv.h"

namespace af {

FirebaseService::FirebaseService(IRemoteConfigSdk& sdk, float timeoutSeconds)
    : sdk_(sdk), timeoutSeconds_(timeoutSeconds) {}

FirebaseService::~FirebaseService() {
  *alive_ = false;
}

void FirebaseService::InitFirebaseSDK() {
  // Callbacks hold a weak pointer, which expires when this object's alive_ is destroyed, and test
  // it before using this.
  std::weak_ptr<bool> alive = alive_;
  sdk_.CheckDependencies([this, alive](bool available) {
    if (alive.expired() || !available) return;
    InitializeRemoteConfig();
  });
}

void FirebaseService::InitializeRemoteConfig() {
  // Set before the fetch, so the environment key has a default even if fetching fails.
  sdk_.SetDefaults({{std::string(GlobalMasterEnv::Key), std::string(GlobalMasterEnv::Prd)}});
  FetchDataAsync();
}

void FirebaseService::FetchDataAsync() {
  std::weak_ptr<bool> alive = alive_;
  sdk_.Fetch(0, [this, alive] {
    if (alive.expired() || sdk_.LastFetchStatus() != RemoteConfigFetchStatus::Success) return;
    sdk_.Activate([this, alive] {
      if (alive.expired()) return;
      GetToken();
      // Raised only after activation, so a wait ended by it finds the fetched values active.
      _isLoadRemoteConfig = true;
    });
  });
}

Routine FirebaseService::RemoteConfigsReady() {
  if (!_isLoadRemoteConfig) {
    timeout_ = TimerManager::Default().Timer(timeoutSeconds_, [this] { _isLoadRemoteConfig = true; });
  }
  const bool* loaded = &_isLoadRemoteConfig;
  co_await WaitUntil([loaded] { return *loaded; });
  // The timer is not needed once the flag is set, whoever set it.
  timeout_.Dispose();
}

std::string FirebaseService::GetRemoteConfigValue(std::string_view key) const {
  return sdk_.GetValue(key);
}

void FirebaseService::GetToken() {
  sdk_.GetInstallationToken(false, [](std::string) {});
}

}  // namespace af
