// Local notifications: booking every push row on leaving, cancelling on every change, and the channel
// registered by the subscription.
#include "outside/PushService.h"

#include <gtest/gtest.h>

#include "data/ZnDataManagerModel.h"
#include "outside/OutsideTestSupport.h"
#include "platform/sdk/FileNotificationSdk.h"

namespace af::test {
namespace {

// Runs the push service on a file-backed notification SDK in a scratch directory and checks what
// is booked, cancelled and registered. SetUp switches notifications on and gives the model three
// push rows; Pause then cancels and books as the game does. The links given to the service record
// each subscription choice and supply a fixed clock of 1,000,000, so fire times can be checked as
// exact sums.
class PushServiceTest : public OutsideTest {
 protected:
  void SetUp() override {
    OutsideTest::SetUp();
    PlayerEntity player{};
    player.EnableNoti = true;
    model_.PlayerEntity.SetValue(player);
    model_.PushList = {Row(1, 3600, "Ants miss you", "Come back"),
                       Row(2, 86400, "Food is waiting", "Crush it"), Row(3, 3600, "Twin", "Same time")};
  }
  static PushEntity Row(int32_t id, int32_t time, const char* title, const char* desc) {
    PushEntity row{};
    row.Id = id;
    row.Time = time;
    row.Title = title;
    row.Desc = desc;
    return row;
  }
  // What the game does when the app goes to the background.
  void Pause(PushService& service) {
    // Cancelling must come before booking: two pauses in a row then leave three notifications
    // instead of six.
    service.DeleteLocalPush();
    service.SetLocalPush();
  }
  PushService MakeService() {
    return PushService(sdk_, model_,
                       {[this](bool on) {
                          // Besides recording the choice, the link writes EnableNoti, the flag
                          // that decides whether SetLocalPush books anything.
                          subscribed_.push_back(on);
                          model_.PlayerEntity.Value().EnableNoti = on;
                        },
                        [] { return int64_t{1'000'000}; }});
  }

  // Must stay above sdk_, whose initializer uses this path; the directory is also removed only
  // after sdk_ is destroyed.
  ScratchDir dir_;
  FileNotificationSdk sdk_{dir_.Path() / FileNotificationSdk::kFileName};
  ZnDataManagerModel model_;
  std::vector<bool> subscribed_;
};

TEST_F(PushServiceTest, LeavingBooksEveryRowAheadOfNow) {
  auto service = MakeService();
  Pause(service);
  const auto& booked = sdk_.Scheduled();
  ASSERT_EQ(booked.size(), 3u);
  EXPECT_EQ(booked[0].Title, "Ants miss you");
  EXPECT_EQ(booked[0].Text, "Come back");
  // A row's time is an offset in seconds added to the clock link's value, here giving 1,003,600.
  EXPECT_EQ(booked[0].FireTime, 1'000'000 + 3600);
  EXPECT_EQ(booked[1].FireTime, 1'000'000 + 86400);
  EXPECT_EQ(booked[2].FireTime, booked[0].FireTime) << "rows with the same time fire together";
  for (const auto& n : booked) {
    EXPECT_EQ(n.SmallIcon, "icon_small");
    EXPECT_EQ(n.Number, 1);
    EXPECT_EQ(n.ChannelId, PushService::ChannelId);
  }
}

TEST_F(PushServiceTest, TwoPausesInARowBookEachRowOnce) {
  auto service = MakeService();
  Pause(service);
  Pause(service);
  EXPECT_EQ(sdk_.Scheduled().size(), 3u);
}

TEST_F(PushServiceTest, WithNotificationsOffLeavingCancelsAndBooksNothing) {
  auto service = MakeService();
  Pause(service);
  // Three bookings exist from the first pause, so the empty schedule afterwards shows that leaving
  // still cancels when notifications are off.
  model_.PlayerEntity.Value().EnableNoti = false;
  Pause(service);
  EXPECT_TRUE(sdk_.Scheduled().empty());
}

TEST_F(PushServiceTest, TheScheduleSurvivesARestartUntilTheNextStartCancelsIt) {
  {
    auto service = MakeService();
    Pause(service);
  }
  // A second SDK object on the same path sees only what was written to the file, not the first
  // object's memory.
  FileNotificationSdk reopened(sdk_.Path());
  ASSERT_EQ(reopened.Scheduled().size(), 3u);
  EXPECT_EQ(reopened.Scheduled()[1].Title, "Food is waiting");
  EXPECT_EQ(reopened.Scheduled()[1].FireTime, 1'000'000 + 86400);
  // The links are left empty, as cancelling needs neither the clock nor the subscription callback.
  PushService(reopened, model_, {}).DeleteLocalPush();
  EXPECT_TRUE(FileNotificationSdk(sdk_.Path()).Scheduled().empty());
}

TEST_F(PushServiceTest, SubscribingStoresTheChoiceAndRegistersOneHighImportanceChannel) {
  auto service = MakeService();
  service.SetSubscribe(true);
  // The repeated choice reaches the link again, but the channel with the same id is not added
  // twice.
  service.SetSubscribe(true);
  EXPECT_EQ(subscribed_, (std::vector<bool>{true, true}));
  ASSERT_EQ(sdk_.Channels().size(), 1u);
  EXPECT_EQ(sdk_.Channels()[0].Id, PushService::ChannelId);
  EXPECT_EQ(sdk_.Channels()[0].Description, sdk_.Channels()[0].Title);
  EXPECT_EQ(sdk_.Channels()[0].Importance, NotificationImportance::High);
  EXPECT_EQ(FileNotificationSdk(sdk_.Path()).Channels().size(), 1u);
}

TEST_F(PushServiceTest, AnEmptyTableBooksNothing) {
  model_.PushList.clear();
  auto service = MakeService();
  Pause(service);
  EXPECT_TRUE(sdk_.Scheduled().empty());
}

}  // namespace
}  // namespace af::test
