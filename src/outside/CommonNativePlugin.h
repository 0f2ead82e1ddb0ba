#pragma once
// The device helpers the privacy service asks: the time-zone id and the advertising id. They never
// throw: a device that cannot answer gives the empty text, and an unknown zone then counts as outside
// the GDPR zones.
#include <memory>
#include <string>

#include "platform/sdk/IDeviceInfo.h"

namespace af {

struct CommonNativePlugin {
  static std::string GetTimeZoneNeme();
  static std::string GetAndroidADID();

  // The device the helpers ask; the desktop one unless a test or the app sets another. Null restores
  // the desktop one.
  static void SetDevice(std::shared_ptr<IDeviceInfo> device);
};

}  // namespace af
