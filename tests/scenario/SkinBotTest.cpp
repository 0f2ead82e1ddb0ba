// The autoplay bot and the skin system, in the whole game played headless: once the skin screen's
// unlock has something to give it goes there with an empty load, wears the newest skin, comes back
// (once a stage order); a session that starts with three keys gets its box game played out (boxes,
// both video retries, the award dialog) and closed, and play goes on.
#include <gtest/gtest.h>

#include "app/bot/AutoplayStats.h"
#include "base/Service.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "services/PlayerService.h"
#include "services/SkinService.h"
#include "skin/BoxGameOpener.h"
#include "support/GameFixture.h"
#include "ui/ZnPopupManager.h"

namespace af {
namespace {

class SkinBotRun : public test::GameFixture {
 protected:
  // A player past the tutorial holding `keys`, restarted with the bot playing.
  void Play(int32_t keys) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    auto& player = Service::Player();
    player.SetPlayerStageOrderId(2);
    player.SetCurrentStageNum(2);
    player.AddKey(keys);
    ASSERT_NO_FATAL_FAILURE(Boot(true));
  }
};

TEST_F(SkinBotRun, VisitsTheSkinScreenOnceAStageOrderAndWearsTheNewestSkin) {
  ASSERT_NO_FATAL_FAILURE(Play(0));
  const auto next = Service::Skin().GetGachaSkin(SkinType::Normal);
  ASSERT_TRUE(next.has_value());
  bool sawSkin = false;
  for (int i = 0; i < 30 * 40; ++i) {
    Frames(1);
    sawSkin = sawSkin || SceneManager::ActiveSceneName() == "Skin";
  }
  EXPECT_TRUE(sawSkin);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "InGame") << "and came back";
  EXPECT_EQ(AutoplayStats::Get().SkinScreenVisits, 1) << "once for the stage order";
  EXPECT_EQ(Service::Player().PlayerSkinId(), next->Id);
  EXPECT_TRUE(Service::Skin().IsPlayerUnlock(next->Id));
  EXPECT_NE(Presenter(), nullptr);
}

TEST_F(SkinBotRun, PlaysTheBoxGameOutAndGoesOnPlaying) {
  ASSERT_NO_FATAL_FAILURE(Play(3));
  bool opened = false;
  for (int i = 0; i < 30 * 90; ++i) {
    Frames(1);
    if (auto* opener = World::Get().FindObjectOfType<BoxGameOpener>(); opener && opener->Current())
      opened = true;
  }
  EXPECT_TRUE(opened);
  EXPECT_EQ(AutoplayStats::Get().BoxesOpened, 9) << "three keys and two video retries";
  EXPECT_EQ(Service::Player().Key(), 0);
  EXPECT_EQ(ZnPopupManager::Instance()->PopupCount(), 0) << "the box game and the award dialog closed";
  EXPECT_GT(AutoplayStats::Get().BlocksExchanged, 0) << "play went on";
}

}  // namespace
}  // namespace af
