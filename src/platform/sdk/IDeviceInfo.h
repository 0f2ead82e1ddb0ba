#pragma once
// What the game asks the device: its time-zone id and its advertising id. A helper that cannot
// answer gives the empty text.
#include <string>

namespace af {

class IDeviceInfo {
 public:
  virtual ~IDeviceInfo() = default;
  virtual std::string TimeZoneId() = 0;
  virtual std::string AdvertisingId() = 0;
};

}  // namespace af
