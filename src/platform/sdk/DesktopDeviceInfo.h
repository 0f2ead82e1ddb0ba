#pragma once
// The device helpers on a Linux desktop. The time-zone id is TZ (without a leading ':'), else the
// part of the /etc/localtime link target below "zoneinfo/", else the first line of /etc/timezone,
// else "". The advertising id is a random UUID made on first use and kept in the data directory, so it
// is stable for the install and differs between installs.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/sdk/IDeviceInfo.h"

namespace af {

class DesktopDeviceInfo : public IDeviceInfo {
 public:
  static constexpr std::string_view kAdvertisingIdFile = "advertising_id";

  struct Sources {
    std::optional<std::string> TzVariable;  // nullopt: TZ is not set
    std::filesystem::path LocalTimeLink = "/etc/localtime";
    std::filesystem::path TimeZoneFile = "/etc/timezone";
  };

  // The real system and the app's data directory.
  DesktopDeviceInfo();
  DesktopDeviceInfo(Sources sources, std::filesystem::path dataDir);

  std::string TimeZoneId() override;
  std::string AdvertisingId() override;

  static std::string TimeZoneIdFrom(const Sources& sources);
  static std::string NewUuid();

 private:
  std::optional<Sources> sources_;  // nullopt: read the system at each call
  std::filesystem::path dataDir_;
};

}  // namespace af
