#pragma once
// Starts the remote-configuration service, fetches and activates its values once per boot, and
// answers text lookups by key. The game reads one key, the master-data environment name; the boot
// waits for the fetch with a time limit before it chooses the environment.
#include <string>
#include <string_view>

#include "base/ServiceInterfaces.h"
#include "platform/core/Disposable.h"
#include "platform/core/Routine.h"
#include "platform/sdk/IRemoteConfigSdk.h"

namespace af {

class FirebaseService : public IFirebaseService {
 public:
  static constexpr float kRemoteConfigTimeoutSeconds = 10;

  explicit FirebaseService(IRemoteConfigSdk& sdk, float timeoutSeconds = kRemoteConfigTimeoutSeconds);
  FirebaseService(const FirebaseService&) = delete;
  FirebaseService& operator=(const FirebaseService&) = delete;
  ~FirebaseService();

  // Dependency check, then defaults and a fetch; nothing when the service is not available.
  void InitFirebaseSDK() override;
  void InitializeRemoteConfig();
  void FetchDataAsync();
  // Ends when the fetched values are active, or after the time-out, whichever comes first. The
  // routine reads this object, so whoever runs it stops it before replacing the service.
  Routine RemoteConfigsReady() override;
  std::string GetRemoteConfigValue(std::string_view key) const override;
  void GetToken();

  bool IsLoadRemoteConfig() const { return _isLoadRemoteConfig; }

 private:
  IRemoteConfigSdk& sdk_;
  float timeoutSeconds_;
  bool _isLoadRemoteConfig = false;
  Disposable timeout_;
  // Completions of the service may arrive after this object was replaced by a reboot; they check it.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace af
