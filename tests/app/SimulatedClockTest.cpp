// A headless run's clock: the game clock starts at the real time and advances with the frames, so
// the gates and countdowns that read it pass in simulated play; --background trips pause the app,
// book the notifications, move the clock on and resume.
#include <gtest/gtest.h>

#include <ctime>

#include "app/BackgroundSpells.h"
#include "base/Globals.h"
#include "base/Service.h"
#include "base/ZnTimeUtil.h"
#include "data/ZnDataManagerModel.h"
#include "platform/sdk/FileNotificationSdk.h"
#include "services/StageService.h"
#include "support/GameFixture.h"

namespace af::test {
namespace {

class SimulatedClock : public GameFixture {};

// How many of `tries` interstitial checks would show one now.
int InterstitialsAllowed(int tries) {
  int allowed = 0;
  for (int i = 0; i < tries; ++i) {
    Service::Ad().ShouldShowFullScreenAd = true;
    if (Service::Ad().CanShowFullScreenAd()) ++allowed;
  }
  return allowed;
}

TEST_F(SimulatedClock, StartsAtTheRealTimeAndDrivesTheInterstitialGateAndTheRewardItemCountdown) {
  const int64_t realStart = static_cast<int64_t>(std::time(nullptr));
  Boot();
  ASSERT_TRUE(ZnTimeUtil::IsSimulatedClock());
  const int64_t bootedAt = ZnTimeUtil::GetNow();
  // The local clock counts the zone's offset: within a day of the UTC seconds.
  EXPECT_LT(std::abs(bootedAt - realStart), 86400 + 60);
  const int64_t gate = static_cast<int64_t>(Param("fullscreen_ad_show_game_start_time"));
  ASSERT_GT(gate, 10);
  EXPECT_EQ(InterstitialsAllowed(20), 0) << "the gate is closed just after the start";

  Service::Stage().StartRewardItemTimer(40);
  const int64_t before = ZnTimeUtil::GetNow();
  Seconds(40.f);
  EXPECT_EQ(Service::Stage().RewardItemTimeValue(), 0);
  EXPECT_NEAR(static_cast<double>(ZnTimeUtil::GetNow() - before), 40.0, 1.0);

  Seconds(static_cast<float>(gate));
  EXPECT_GE(ZnTimeUtil::GetNow() - bootedAt, gate);
  // The rate lets most through; twenty refusals in a row would mean the gate stayed shut.
  EXPECT_GT(InterstitialsAllowed(20), 0) << "the gate opens once the game clock has passed it";
}

TEST_F(SimulatedClock, ABackgroundTripBooksTheNotificationsMovesTheClockAndCancelsThemOnResume) {
  Boot(false, [](AppOptions& o) { o.Background = {{20.0, 3600.0}}; });
  ASSERT_FALSE(GD::M().PushList.empty()) << "the content books notifications on the way out";
  ASSERT_TRUE(GD::M().PlayerEntity.Peek().EnableNoti) << "a new player has notifications on";
  Seconds(3.f);
  EXPECT_TRUE(BackgroundSpells::Get().Trips().empty());
  Seconds(20.f);
  const auto& trips = BackgroundSpells::Get().Trips();
  ASSERT_EQ(trips.size(), 1u);
  const auto& trip = trips.front();
  EXPECT_TRUE(trip.Resumed);
  EXPECT_GE(trip.PausedAt, 20.0);
  ASSERT_TRUE(trip.Booked && trip.AfterResume);
  EXPECT_EQ(*trip.Booked, GD::M().PushList.size());
  EXPECT_EQ(*trip.AfterResume, 0u);
  // Away an hour, back a frame later.
  EXPECT_GE(trip.ClockAtResume - trip.ClockAtPause, 3600);
  EXPECT_LE(trip.ClockAtResume - trip.ClockAtPause, 3601);
  // The schedule file the phone's stand-in keeps is empty again.
  FileNotificationSdk file(DataDir() / FileNotificationSdk::kFileName);
  EXPECT_TRUE(file.Scheduled().empty());
}

}  // namespace
}  // namespace af::test
