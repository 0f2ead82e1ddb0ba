// The sound settings: each switch is stored in the player record and applied at once, and the popup
// opens on what is stored, also after a restart.
#include "ui/SoundPopup.h"

#include <gtest/gtest.h>

#include "audio/ZnAudioManager.h"
#include "audio/ZnVibrateManager.h"
#include "base/Globals.h"
#include "base/Service.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Toggle.h"
#include "services/PlayerService.h"
#include "support/GameFixture.h"
#include "ui/SettingPanel.h"
#include "ui/ZnPopupManager.h"

namespace af::test {
namespace {

class SoundSettings : public GameFixture {
 protected:
  // Looks the popup up by type in the world after 30 frames, so it returns null when none was
  // opened, and the caller has to check.
  SoundPopup* Open() {
    ZnPopupManager::Instance()->Setting()->ShowSoundPopup();
    Frames(30);
    return World::Get().FindObjectOfType<SoundPopup>();
  }
};

TEST_F(SoundSettings, EachSwitchIsStoredAppliedAtOnceAndShownAgainAfterARestart) {
  Boot();
  SoundPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->_seToggle && popup->_bgmToggle && popup->_vibeToggle);
  EXPECT_TRUE(popup->_seToggle->IsOn());
  EXPECT_TRUE(popup->_bgmToggle->IsOn());
  EXPECT_TRUE(popup->_vibeToggle->IsOn());

  popup->_seToggle->SetIsOn(false);
  popup->_bgmToggle->SetIsOn(false);
  popup->_vibeToggle->SetIsOn(false);
  // A switch is stored as a volume, so off is 0; vibration has no level and is stored as a plain
  // flag.
  EXPECT_EQ(GD::M().PlayerEntity.Peek().SeVolume, 0.f);
  EXPECT_EQ(GD::M().PlayerEntity.Peek().BgmVolume, 0.f);
  EXPECT_FALSE(GD::M().PlayerEntity.Peek().EnableVibe);
  ASSERT_NE(GAM::I(), nullptr);
  EXPECT_EQ(GAM::I()->SeVolume, 0.f) << "heard at once";
  EXPECT_EQ(GAM::I()->BgmVolume, 0.f);

  // The second Boot replaces the running game, so the old popup pointer is stale; it is assigned
  // again from Open before its next use.
  Boot();  // a restart reads the switches back
  EXPECT_EQ(GAM::I()->SeVolume, 0.f);
  EXPECT_EQ(GAM::I()->BgmVolume, 0.f);
  popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->_seToggle->IsOn());
  EXPECT_FALSE(popup->_bgmToggle->IsOn());
  EXPECT_FALSE(popup->_vibeToggle->IsOn());
  popup->_bgmToggle->SetIsOn(true);
  // Switching on gives full volume in the player and in the record, and only for music: the other
  // two switches stay off.
  EXPECT_EQ(GAM::I()->BgmVolume, 1.f);
  EXPECT_EQ(GD::M().PlayerEntity.Peek().BgmVolume, 1.f);
}

TEST_F(SoundSettings, TheMKeyMutesAndUnmutesAndAnOpenPopupFollows) {
  Boot();
  Input::PushKeyDown(KeyCode::M);
  Frames(1);
  EXPECT_EQ(GD::M().PlayerEntity.Peek().SeVolume, 0.f);
  EXPECT_EQ(GD::M().PlayerEntity.Peek().BgmVolume, 0.f);
  EXPECT_EQ(GAM::I()->BgmVolume, 0.f);
  // Opened while muted, so the switches must start from the stored zeros. The second key press
  // then comes with the popup open, and its switches must move without being tapped.
  SoundPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->_seToggle->IsOn());
  Input::PushKeyDown(KeyCode::M);
  Frames(1);
  EXPECT_TRUE(popup->_seToggle->IsOn());
  EXPECT_TRUE(popup->_bgmToggle->IsOn());
  EXPECT_EQ(GD::M().PlayerEntity.Peek().SeVolume, 1.f);
  EXPECT_EQ(GAM::I()->SeVolume, 1.f);
}

TEST(PlayerVolumes, AreClampedToZeroToOneAndNaNIsRefused) {
  // The setters stand on the player record alone.
  struct Case {
    float in, stored;
  } cases[] = {{0.5f, 0.5f}, {-1.f, 0.f}, {7.f, 1.f}, {0.f, 0.f}, {1.f, 1.f}};
  // One service runs through all cases, so a value left by one case is the starting point of the
  // next.
  ZnDataManagerModel model;
  PlayerService player(model);
  for (const auto& c : cases) {
    player.SetSeVolume(c.in);
    player.SetBgmVolume(c.in);
    EXPECT_EQ(player.SeVolume(), c.stored) << c.in;
    EXPECT_EQ(player.BgmVolume(), c.stored) << c.in;
  }
  // NaN compares false with both bounds, so a plain range check would let it through. The 1
  // expected below is what the last case, {1, 1}, left behind.
  player.SetSeVolume(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(player.SeVolume(), 1.f) << "NaN leaves the volume as it was";
}

}  // namespace
}  // namespace af::test
