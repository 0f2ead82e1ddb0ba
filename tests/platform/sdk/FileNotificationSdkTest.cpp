// The desktop notification schedule file: what is booked survives a reopen, a cancel empties it, and
// a damaged file starts empty rather than failing.
#include "platform/sdk/FileNotificationSdk.h"

#include <gtest/gtest.h>
#include <simdjson.h>

#include <fstream>

#include "outside/OutsideTestSupport.h"

namespace af::test {
namespace {

// Checks the notification schedule through its file: one FileNotificationSdk changes it and a
// second one, built on the same path, reads it back. What the second one reports can only have
// come from disk, which shows that changes are written without a separate save call.
class FileNotificationSdkTest : public ::testing::Test {
 protected:
  ScratchDir dir_;
  // Needs dir_ to be initialised first, so the order of these two members matters.
  std::filesystem::path file_ = dir_.Path() / FileNotificationSdk::kFileName;
};

TEST_F(FileNotificationSdkTest, BookedNotificationsAndChannelsSurviveAReopen) {
  {
    FileNotificationSdk sdk(file_);
    sdk.RegisterChannel({"ch", "Antfeast", "Antfeast", NotificationImportance::High});
    // The quote and the line break must be escaped in the file to come back unchanged.
    sdk.Schedule({"Ti\"tle", "Line\nbreak", "icon_small", 1, 1700000000, "ch"});
  }
  FileNotificationSdk reopened(file_);
  ASSERT_EQ(reopened.Channels().size(), 1u);
  EXPECT_EQ(reopened.Channels()[0].Importance, NotificationImportance::High);
  ASSERT_EQ(reopened.Scheduled().size(), 1u);
  const auto& n = reopened.Scheduled()[0];
  EXPECT_EQ(n.Title, "Ti\"tle");
  EXPECT_EQ(n.Text, "Line\nbreak");
  EXPECT_EQ(n.SmallIcon, "icon_small");
  EXPECT_EQ(n.Number, 1);
  EXPECT_EQ(n.FireTime, 1700000000);
  EXPECT_EQ(n.ChannelId, "ch");
}

TEST_F(FileNotificationSdkTest, CancellingEmptiesTheScheduleButKeepsTheChannel) {
  FileNotificationSdk sdk(file_);
  sdk.RegisterChannel({"ch", "A", "A", NotificationImportance::High});
  sdk.Schedule({"a", "b", "icon_small", 1, 10, "ch"});
  sdk.CancelAllScheduled();
  FileNotificationSdk reopened(file_);
  EXPECT_TRUE(reopened.Scheduled().empty());
  EXPECT_EQ(reopened.Channels().size(), 1u);

  simdjson::dom::parser parser;
  simdjson::dom::array scheduled;
  // Reads the raw file because a missing list would also look empty through the SDK; here
  // "scheduled" must be present as an array. A false result from get means no error.
  ASSERT_FALSE(parser.load(file_.string())["scheduled"].get(scheduled)) << "the file is valid JSON";
  EXPECT_EQ(scheduled.size(), 0u);
}

TEST_F(FileNotificationSdkTest, ADamagedFileStartsEmpty) {
  std::ofstream(file_) << "{\"scheduled\":[{";
  FileNotificationSdk sdk(file_);
  EXPECT_TRUE(sdk.Scheduled().empty());
  // Booking after the damage must write a readable file again, with this one entry in it.
  sdk.Schedule({"a", "b", "icon_small", 1, 10, "ch"});
  EXPECT_EQ(FileNotificationSdk(file_).Scheduled().size(), 1u);
}

}  // namespace
}  // namespace af::test
