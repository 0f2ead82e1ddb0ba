// The sound manager's music source: fades, cross-fades, the same track not restarted, and the
// advert mute that a running fade cannot undo. The logic runs the same with or without a device.
#include "audio/ZnAudioManager.h"

#include <gtest/gtest.h>

#include "platform/core/MainLoop.h"
#include "support/HeadlessEngine.h"

namespace af {
namespace {

class ZnAudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetHeadlessEngine(10);  // 0.1 s frames
    audio_ = ZnAudioManager::CreateFromTemplate();
  }
  void TearDown() override { ProcessState::Reset(); }
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 10 + 0.5f); ++i) MainLoop::Get().RunFrame();
  }
  ZnAudioManager* audio_ = nullptr;
};

TEST_F(ZnAudioManagerTest, TheTrackAlreadyPlayingIsNotRestarted) {
  EXPECT_TRUE(audio_->PlayBGM("Field"));
  EXPECT_FALSE(audio_->PlayBGM("Field"));
  EXPECT_EQ(audio_->BgmClipName(), "Field");
  EXPECT_TRUE(audio_->PlayBGM("Nest"));
  EXPECT_EQ(audio_->BgmClipName(), "Nest");
}

TEST_F(ZnAudioManagerTest, CrossFadeFadesOutThenTheNewTrackRisesToTheVolume) {
  audio_->SetBgmVolume(0.8f);
  audio_->PlayBGM("Field");
  audio_->CrossFadeBGM("Nest", 0.5f, 1.0f);
  Seconds(0.3f);
  EXPECT_EQ(audio_->BgmClipName(), "Field");
  EXPECT_LT(audio_->BgmSourceVolume(), 0.8f);
  Seconds(0.3f);
  // Past the fade-out: the new track starts low and rises.
  EXPECT_EQ(audio_->BgmClipName(), "Nest");
  EXPECT_LT(audio_->BgmSourceVolume(), 0.4f);
  Seconds(1.2f);
  EXPECT_FLOAT_EQ(audio_->BgmSourceVolume(), 0.8f);
}

TEST_F(ZnAudioManagerTest, FadeOutStopsTheMusicAndAVolumeChangeDoesNotStopAFadeIn) {
  audio_->SetBgmVolume(1.f);
  audio_->FadeInBGM("Field", 1.f);
  Seconds(0.2f);
  audio_->SetBgmVolume(0.f);
  Seconds(1.0f);
  // The fade still drove the source to the volume it was started with.
  EXPECT_FLOAT_EQ(audio_->BgmSourceVolume(), 1.f);
  audio_->FadeOutBGM(0.5f);
  Seconds(0.7f);
  EXPECT_EQ(audio_->BgmClipName(), "");
}

TEST_F(ZnAudioManagerTest, MissingEffectsAreCachedAndSilentAndTheMuteKeepsTheVolumes) {
  audio_->SetSEVolume(0.6f);
  audio_->PlaySE("NoSuchEffect");
  audio_->PlaySE("NoSuchEffect");
  EXPECT_EQ(audio_->CachedEffectCount(), 1u);
  audio_->SetMuted(true);
  audio_->FadeInBGM("Field", 0.5f);
  Seconds(1.f);
  // The fade ran underneath the mute and the stored volumes are untouched, so ending the mute
  // brings back exactly what the player chose.
  EXPECT_FLOAT_EQ(audio_->BgmSourceVolume(), audio_->BgmVolume);
  EXPECT_FLOAT_EQ(audio_->SeVolume, 0.6f);
}

}  // namespace
}  // namespace af
