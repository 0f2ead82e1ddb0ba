#pragma once
// The desktop implementations of the outside SDKs, made together for one run: events to events.jsonl
// and notifications to notifications.json in the data directory, remote configuration from the file
// named on the command line (none: the in-app defaults), the device of this machine.
#include <filesystem>
#include <memory>

#include "platform/sdk/DesktopAnalyticsSdk.h"
#include "platform/sdk/DesktopAttributionSdk.h"
#include "platform/sdk/DesktopDeviceInfo.h"
#include "platform/sdk/FileNotificationSdk.h"
#include "platform/sdk/FileRemoteConfigSdk.h"

namespace af {

struct DesktopSdks {
  struct Settings {
    std::filesystem::path RemoteConfigFile;  // --remote-config FILE
    float RemoteConfigDelaySeconds = 0;
  };

  // The data directory must be set (AppPaths::SetDataDir) before this is called.
  static std::unique_ptr<DesktopSdks> Create(const Settings& settings);

  std::unique_ptr<DesktopAnalyticsSdk> Analytics;
  std::unique_ptr<DesktopAttributionSdk> Attribution;
  std::unique_ptr<FileRemoteConfigSdk> RemoteConfig;
  std::unique_ptr<FileNotificationSdk> Notifications;
  std::shared_ptr<DesktopDeviceInfo> Device;
};

}  // namespace af
