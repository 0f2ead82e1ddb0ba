/*
 * Builds one run's set of services, giving the analytics and the remote configuration the same
 * file and delay.
 */
#include "platform/sdk/DesktopSdks.h"

namespace af {

std::unique_ptr<DesktopSdks> DesktopSdks::Create(const Settings& settings) {
  auto sdks = std::make_unique<DesktopSdks>();
  sdks->Analytics = std::make_unique<DesktopAnalyticsSdk>(
      EventLogFile(),
      DesktopAnalyticsSdk::Settings{settings.RemoteConfigFile, settings.RemoteConfigDelaySeconds});
  sdks->Attribution = std::make_unique<DesktopAttributionSdk>();
  FileRemoteConfigSdk::Settings remote;
  remote.File = settings.RemoteConfigFile;
  remote.FetchDelaySeconds = settings.RemoteConfigDelaySeconds;
  sdks->RemoteConfig = std::make_unique<FileRemoteConfigSdk>(remote);
  // Constructing this already reads notifications.json, so bookings from an earlier run are in
  // memory before a first change rewrites the file.
  sdks->Notifications = std::make_unique<FileNotificationSdk>();
  sdks->Device = std::make_shared<DesktopDeviceInfo>();
  return sdks;
}

}  // namespace af
