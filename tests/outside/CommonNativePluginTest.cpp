// The device helpers answer with the empty text when the device cannot answer, never with a crash.
#include "outside/CommonNativePlugin.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace af::test {
namespace {

// Checks what the static device helpers return for two kinds of device: one whose calls throw and
// one with fixed answers. Each test installs its device with SetDevice, and TearDown puts null
// back, because the setting is static and would otherwise carry over into the next test.
struct FailingDevice : IDeviceInfo {
  std::string TimeZoneId() override { throw std::runtime_error("no time zone service"); }
  // Throws an int, which a handler for std::exception alone would not catch.
  std::string AdvertisingId() override { throw 42; }
};

struct FixedDevice : IDeviceInfo {
  std::string TimeZoneId() override { return "Europe/Paris"; }
  std::string AdvertisingId() override { return "0f8fad5b-d9cb-469f-a165-70867728950e"; }
};

class CommonNativePluginTest : public ::testing::Test {
 protected:
  void TearDown() override { CommonNativePlugin::SetDevice(nullptr); }
};

TEST_F(CommonNativePluginTest, ADeviceThatFailsGivesEmptyTexts) {
  CommonNativePlugin::SetDevice(std::make_shared<FailingDevice>());
  EXPECT_EQ(CommonNativePlugin::GetTimeZoneNeme(), "");
  EXPECT_EQ(CommonNativePlugin::GetAndroidADID(), "");
}

TEST_F(CommonNativePluginTest, TheDeviceAnswersArePassedOn) {
  CommonNativePlugin::SetDevice(std::make_shared<FixedDevice>());
  EXPECT_EQ(CommonNativePlugin::GetTimeZoneNeme(), "Europe/Paris");
  EXPECT_EQ(CommonNativePlugin::GetAndroidADID(), "0f8fad5b-d9cb-469f-a165-70867728950e");
}

}  // namespace
}  // namespace af::test
