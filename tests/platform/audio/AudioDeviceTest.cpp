// The sound device opens on its own thread: what is asked of it meanwhile is kept and applied the
// moment it is open, and closing waits for an opening under way.
#include "platform/audio/AudioDevice.h"

#include <gtest/gtest.h>

namespace af {
namespace {

class AudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { AudioDevice::Get().Close(); }
  void TearDown() override { AudioDevice::Get().Close(); }
};

TEST_F(AudioDeviceTest, MusicAskedForWhileOpeningPlaysOnceOpenAndKeepsItsPause) {
  AudioDevice& device = AudioDevice::Get();
  device.Open();
  // Asked for at once, before the device can be open: found, kept, and counted as playing.
  AudioClip music = device.LoadMusic("BGM/InGame");
  ASSERT_TRUE(music) << "the packaged music is found while the device opens";
  AudioClip missing = device.LoadMusic("BGM/NoSuchTrack");
  EXPECT_FALSE(missing);
  device.PlayMusic(music, true, 0.5f);
  device.SetMusicVolume(0.25f);
  EXPECT_TRUE(device.IsMusicPlaying());
  device.PauseMusic();
  EXPECT_FALSE(device.IsMusicPlaying());
  device.ResumeMusic();
  if (!device.WaitUntilOpened()) GTEST_SKIP() << "no audio device here, not even a dummy one";
  device.Poll();
  EXPECT_TRUE(device.IsMusicPlaying()) << "the kept music started when the device opened";
  device.PauseMusic();
  EXPECT_FALSE(device.IsMusicPlaying());
  device.StopMusic();
}

TEST_F(AudioDeviceTest, ClosingWhileOpeningWaitsAndLeavesItClosed) {
  AudioDevice& device = AudioDevice::Get();
  device.Open();
  device.PlayMusic(device.LoadMusic("BGM/InGame"), true, 1.f);
  device.Close();
  EXPECT_FALSE(device.IsOpen());
  EXPECT_FALSE(device.IsMusicPlaying()) << "nothing asked before the close survives it";
  // It can be opened again afterwards.
  device.Open();
  device.WaitUntilOpened();
  device.Close();
  EXPECT_FALSE(device.IsOpen());
}

}  // namespace
}  // namespace af
