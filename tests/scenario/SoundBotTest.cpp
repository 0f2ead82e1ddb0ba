// The autoplay bot and the sound settings, in the whole game played headless: on a stage order it
// visits (every third) it opens the sound popup from the game screen with an empty load, turns the
// music and the sound effects off, closes it and plays on; on the next such order it turns them on
// again. A stage order it does not visit leaves the settings alone.
#include <gtest/gtest.h>

#include "app/bot/AutoplayStats.h"
#include "base/Service.h"
#include "platform/core/World.h"
#include "services/PlayerService.h"
#include "support/GameFixture.h"
#include "ui/SoundPopup.h"
#include "ui/ZnPopupManager.h"

namespace af {
namespace {

class SoundBotRun : public test::GameFixture {
 protected:
  // A player on stage order `order`, restarted with the bot playing for `seconds`; true when the
  // sound popup was seen on the way.
  bool Play(int32_t order, float seconds) {
    auto& player = Service::Player();
    player.SetPlayerStageOrderId(order);
    player.SetCurrentStageNum(order);
    Boot(true);
    if (HasFatalFailure()) return false;
    bool seen = false;
    // In steps shorter than the popup stays open.
    for (int i = 0; i < static_cast<int>(seconds * 10.f); ++i) {
      Seconds(0.1f);
      seen = seen || World::Get().FindObjectOfType<SoundPopup>() != nullptr;
    }
    // A visit that began late is let finish.
    for (int i = 0; i < 100 && World::Get().FindObjectOfType<SoundPopup>(); ++i) Seconds(0.1f);
    return seen;
  }
};

TEST_F(SoundBotRun, MutesOnOneVisitedStageOrderUnmutesOnTheNextAndLeavesTheOthersAlone) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  // Each boot makes the services anew: they are asked for after it.
  ASSERT_GT(Service::Player().BgmVolume(), 0.f);
  ASSERT_GT(Service::Player().SeVolume(), 0.f);

  EXPECT_FALSE(Play(4, 40.f)) << "order 4 gets no visit";
  EXPECT_EQ(AutoplayStats::Get().SoundSettingsVisits, 0);

  EXPECT_TRUE(Play(3, 40.f));
  auto& stats = AutoplayStats::Get();
  EXPECT_EQ(stats.SoundSettingsVisits, 1) << "once for the stage order";
  EXPECT_EQ(stats.SoundSwitchesFlipped, 2);
  EXPECT_EQ(Service::Player().BgmVolume(), 0.f);
  EXPECT_EQ(Service::Player().SeVolume(), 0.f);
  EXPECT_EQ(ZnPopupManager::Instance()->PopupCount(), 0) << "the popup closed";
  EXPECT_GT(stats.BlocksExchanged, 0) << "play went on";

  EXPECT_TRUE(Play(6, 40.f));
  EXPECT_EQ(AutoplayStats::Get().SoundSettingsVisits, 1) << "the run's count";
  EXPECT_EQ(AutoplayStats::Get().SoundSwitchesFlipped, 2);
  EXPECT_EQ(ZnPopupManager::Instance()->PopupCount(), 0);
  EXPECT_GT(Service::Player().BgmVolume(), 0.f) << "back on";
  EXPECT_GT(Service::Player().SeVolume(), 0.f);
}

}  // namespace
}  // namespace af
