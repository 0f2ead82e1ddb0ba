// The game's sound cues: each event plays its effect through the audio manager (which records what
// it was asked to play, with or without a device), the throttles that keep a burst to one sound,
// the climbing pick-up chain, the fanfare held back at the session's start, button taps, and the
// music started once and not restarted by a reload.
#include "audio/SoundCues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/ZnAudioManager.h"
#include "base/Globals.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainLoop.h"
#include "platform/core/MessageBroker.h"
#include "platform/core/ReactiveProperty.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "services/GlobalEventName.h"
#include "support/HeadlessEngine.h"

namespace af {
namespace {

class SoundCuesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetHeadlessEngine(10);  // 0.1 s frames
    audio_ = GAM::I();
    cues_ = GameObject::Create("SoundCues")->AddComponent<SoundCues>();
    MainLoop::Get().RunFrame();  // the cues start
    audio_->ClearRecentEffects();
  }
  void TearDown() override { ProcessState::Reset(); }
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 10 + 0.5f); ++i) MainLoop::Get().RunFrame();
  }
  std::vector<std::string> Played() const {
    return {audio_->RecentEffects().begin(), audio_->RecentEffects().end()};
  }
  using Names = std::vector<std::string>;

  ZnAudioManager* audio_ = nullptr;
  SoundCues* cues_ = nullptr;
};

TEST_F(SoundCuesTest, MessagesPlayTheirEffectsAndABurstOfBlocksCrunchesOnce) {
  auto& bus = MessageBroker::Default();
  for (int i = 0; i < 7; ++i) bus.Publish(GlobalEventName::Block);  // one food's blocks in one frame
  bus.Publish(GlobalEventName::ChangePlayerParam);
  Seconds(0.6f);
  bus.Publish(GlobalEventName::UnLockStage);
  Seconds(0.2f);
  bus.Publish(GlobalEventName::Block);
  EXPECT_EQ(Played(), (Names{"Crush", "Buy", "Unlock", "Crush"}));
}

TEST_F(SoundCuesTest, TheRepeatedUnlockOfTheSessionStartIsSilent) {
  // A fresh session: the start sends "UnLockStage" again for a stage already unlocked.
  World::Get().Reset();
  cues_ = GameObject::Create("SoundCues")->AddComponent<SoundCues>();
  MainLoop::Get().RunFrame();
  audio_ = GAM::I();
  audio_->ClearRecentEffects();
  MessageBroker::Default().Publish(GlobalEventName::UnLockStage);
  Seconds(0.2f);
  MessageBroker::Default().Publish(GlobalEventName::UnLockStage);
  EXPECT_TRUE(Played().empty());
  Seconds(0.5f);
  MessageBroker::Default().Publish(GlobalEventName::UnLockStage);
  EXPECT_EQ(Played(), (Names{"Unlock"}));
}

TEST_F(SoundCuesTest, PickUpsClimbTheScaleInAChainAndASaleJinglesOncePerLoad) {
  ReactiveProperty<int32_t> load{0};
  cues_->WatchLoad(load);
  // Seven blocks a frame apart: the chain climbs to its top step and stays there.
  for (int i = 1; i <= 7; ++i) {
    load.SetValue(i);
    Seconds(0.1f);
  }
  EXPECT_EQ(Played(), (Names{"PickUp1", "PickUp2", "PickUp3", "PickUp4", "PickUp5", "PickUp5", "PickUp5"}));
  audio_->ClearRecentEffects();
  // A pause starts the chain again.
  Seconds(1.f);
  load.SetValue(8);
  // The load unloads over several frames: one jingle.
  for (int n = 6; n >= 0; n -= 2) {
    load.SetValue(n);
    Seconds(0.1f);
  }
  Seconds(1.f);
  load.SetValue(1);
  load.SetValue(0);  // the next load sold, later
  EXPECT_EQ(Played(), (Names{"PickUp1", "Sell", "PickUp1", "Sell"}));
}

TEST_F(SoundCuesTest, ButtonsTapIncludingOnesMadeLater) {
  auto* early = GameObject::Create("Early")->AddComponent<Button>();
  Seconds(0.3f);
  early->Click();
  auto* later = GameObject::Create("Later")->AddComponent<Button>();
  Seconds(0.3f);
  later->Click();
  EXPECT_EQ(Played(), (Names{"Tap", "Tap"}));
  // Cues of a scene that has gone no longer play for buttons that outlive it.
  World::Get().Destroy(&cues_->GetGameObject());
  Seconds(0.1f);
  audio_->ClearRecentEffects();
  early->Click();
  EXPECT_TRUE(Played().empty());
}

TEST_F(SoundCuesTest, TheMusicStartsWithTheSceneAndAReloadDoesNotRestartIt) {
  EXPECT_EQ(audio_->BgmClipName(), std::string(SoundCues::Music));
  Seconds(1.5f);
  EXPECT_FLOAT_EQ(audio_->BgmSourceVolume(), audio_->BgmVolume);
  // The next stage's cues find the track playing and leave it alone: no dip to silence.
  GameObject::Create("SoundCues")->AddComponent<SoundCues>();
  Seconds(0.1f);
  EXPECT_EQ(audio_->BgmClipName(), std::string(SoundCues::Music));
  EXPECT_FLOAT_EQ(audio_->BgmSourceVolume(), audio_->BgmVolume);
}

}  // namespace
}  // namespace af
