// The desktop analytics SDK's own remote configuration: not ready until its answer arrives, then the
// file's values with the variant id taken out.
#include "platform/sdk/DesktopAnalyticsSdk.h"

#include <gtest/gtest.h>

#include <fstream>

#include "outside/OutsideTestSupport.h"

namespace af::test {
namespace {

// Checks when the analytics SDK counts its remote configuration as ready and what its getters then
// return. The values come either straight from the test or from a JSON file written to the scratch
// directory. For a file, control passes through Start and then simulated time, so the tests look
// at readiness on both sides of each step.
class DesktopAnalyticsSdkTest : public OutsideTest {
 protected:
  ScratchDir dir_;
  // Must stay below dir_: members are initialised in declaration order, and this path is built
  // from it.
  EventLogFile log_{dir_.Path() / EventLogFile::kFileName};
};

TEST_F(DesktopAnalyticsSdkTest, ValuesHandedOverMakeItReady) {
  DesktopAnalyticsSdk analytics(log_);
  EXPECT_FALSE(analytics.IsRemoteConfigsReady());
  analytics.SetRemoteConfigs({{"masterEnv", "testA"}}, "ctrl_a");
  EXPECT_TRUE(analytics.IsRemoteConfigsReady());
  EXPECT_EQ(analytics.GetRemoteConfigsValueAsString("masterEnv", "prd"), "testA");
  EXPECT_EQ(analytics.GetRemoteConfigsValueAsString("x", "d"), "d");
  EXPECT_EQ(analytics.GetABTestingId(), "ctrl_a");
}

TEST_F(DesktopAnalyticsSdkTest, TheFileAnswersAfterTheStartAndItsDelay) {
  const auto file = dir_.Path() / "remote.json";
  std::ofstream(file) << R"({"masterEnv":"testA","abTestingId":"ctrl_b"})";
  DesktopAnalyticsSdk analytics(log_, {file, 3.0f});
  RunSeconds(4);
  EXPECT_FALSE(analytics.IsRemoteConfigsReady()) << "nothing is asked before the start";
  analytics.Start();
  // The delay of 3.0 seconds counts from Start: 2.9 is just short of it and 2.9 + 0.2 = 3.1 is
  // just past it. The 4 seconds run earlier do not count.
  RunSeconds(2.9);
  EXPECT_FALSE(analytics.IsRemoteConfigsReady());
  RunSeconds(0.2);
  ASSERT_TRUE(analytics.IsRemoteConfigsReady());
  EXPECT_EQ(analytics.GetRemoteConfigsValueAsString("masterEnv", "prd"), "testA");
  EXPECT_EQ(analytics.GetABTestingId(), "ctrl_b");
  EXPECT_EQ(analytics.GetRemoteConfigsValueAsString(DesktopAnalyticsSdk::kVariantKey, "none"), "none");
}

TEST_F(DesktopAnalyticsSdkTest, WithoutAFileItIsReadyAndEmptyOnceStarted) {
  DesktopAnalyticsSdk analytics(log_, {});
  EXPECT_FALSE(analytics.IsRemoteConfigsReady()) << "nothing is asked before the start";
  analytics.Start();
  EXPECT_TRUE(analytics.IsRemoteConfigsReady());
  EXPECT_EQ(analytics.GetRemoteConfigsValueAsString("masterEnv", "prd"), "prd");
  EXPECT_EQ(analytics.GetABTestingId(), "");
}

TEST_F(DesktopAnalyticsSdkTest, AnUnreadableFileLeavesItUnready) {
  const auto file = dir_.Path() / "remote.json";
  // The array is never closed, so parsing fails; with a delay of 0, three frames would otherwise
  // be enough for an answer.
  std::ofstream(file) << "[1,2";
  DesktopAnalyticsSdk analytics(log_, {file, 0});
  analytics.Start();
  Frames(3);
  EXPECT_FALSE(analytics.IsRemoteConfigsReady());
}

}  // namespace
}  // namespace af::test
