// The desktop SDKs made for one run write their files in the data directory and read the
// remote-config file named on the command line.
#include "platform/sdk/DesktopSdks.h"

#include <gtest/gtest.h>

#include <fstream>

#include "outside/OutsideTestSupport.h"
#include "platform/storage/AppPaths.h"

namespace af::test {
namespace {

// Runs the whole set of desktop SDKs against a scratch data directory and looks at the files and
// values that result. SetUp points the process-wide data directory at the scratch one before a
// test calls DesktopSdks::Create, and TearDown puts the earlier one back.
class DesktopSdksTest : public OutsideTest {
 protected:
  void SetUp() override {
    OutsideTest::SetUp();
    previous_ = AppPaths::DataDir();
    // An empty result means the directory was accepted; without it the tests would write
    // elsewhere.
    ASSERT_TRUE(AppPaths::SetDataDir(dir_.Path()).empty());
  }
  void TearDown() override {
    // The scratch directory is removed with the fixture, so later tests must not be left pointing
    // at it.
    AppPaths::SetDataDir(previous_);
    OutsideTest::TearDown();
  }
  std::vector<std::string> EventLines() const {
    std::ifstream in(dir_.Path() / EventLogFile::kFileName);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  ScratchDir dir_;
  std::filesystem::path previous_;
};

TEST_F(DesktopSdksTest, EventsAndNotificationsGoToTheDataDirectoryInOrder) {
  auto sdks = DesktopSdks::Create({});
  sdks->Analytics->DesignEvent("LaunchApp");
  sdks->Analytics->DesignEvent("CompleteDownloadingMaster");
  sdks->Attribution->SendEvent("K", "Stage_Clear_5");
  // Both SDKs write to one file, so the lines keep the order of the calls across them.
  EXPECT_EQ(EventLines(),
            (std::vector<std::string>{
                R"({"sdk":"analytics","type":"design","event":"LaunchApp"})",
                R"({"sdk":"analytics","type":"design","event":"CompleteDownloadingMaster"})",
                R"({"sdk":"attribution","type":"event","apiKey":"****","event":"Stage_Clear_5"})",
            }));
  sdks->Notifications->Schedule({"t", "d", "icon_small", 1, 5, "c"});
  EXPECT_TRUE(std::filesystem::exists(dir_.Path() / FileNotificationSdk::kFileName));
}

TEST_F(DesktopSdksTest, TheRemoteConfigFileFeedsBothConfigurationSources) {
  const auto file = dir_.Path() / "remote.json";
  std::ofstream(file) << R"({"masterEnv":"testA"})";
  auto sdks = DesktopSdks::Create({file});
  sdks->Analytics->Start();
  // Activate is called from inside Fetch's callback, so it runs only once the fetch has reported
  // back; the frames below give both time to finish.
  sdks->RemoteConfig->Fetch(0, [&] { sdks->RemoteConfig->Activate([] {}); });
  Frames(3);
  EXPECT_EQ(sdks->RemoteConfig->GetValue("masterEnv"), "testA");
  EXPECT_EQ(sdks->Analytics->GetRemoteConfigsValueAsString("masterEnv", "prd"), "testA");
}

}  // namespace
}  // namespace af::test
