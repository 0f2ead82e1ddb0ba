/*
 * Puts two questions to one replaceable device object and turns anything it throws into a logged
 * warning and an empty text.
 */
#include "outside/CommonNativePlugin.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/sdk/DesktopDeviceInfo.h"

namespace af {

namespace {

std::shared_ptr<IDeviceInfo>& Device() {
  static std::shared_ptr<IDeviceInfo> device = std::make_shared<DesktopDeviceInfo>();
  return device;
}

template <class F>
std::string Ask(const char* what, F&& question) {
  // The second handler catches thrown values that are not std::exception and so carry no message
  // to log.
  try {
    return question(*Device());
  } catch (const std::exception& e) {
    Log::Warn(std::string("device: no ") + what + ": " + e.what());
  } catch (...) {
    Log::Warn(std::string("device: no ") + what);
  }
  return {};
}

}  // namespace

std::string CommonNativePlugin::GetTimeZoneNeme() {
  return Ask("time zone", [](IDeviceInfo& device) { return device.TimeZoneId(); });
}

std::string CommonNativePlugin::GetAndroidADID() {
  return Ask("advertising id", [](IDeviceInfo& device) { return device.AdvertisingId(); });
}

void CommonNativePlugin::SetDevice(std::shared_ptr<IDeviceInfo> device) {
  // Null is replaced here, so the slot is never empty and Ask can dereference it unchecked.
  Device() = device ? std::move(device) : std::make_shared<DesktopDeviceInfo>();
}

}  // namespace af
