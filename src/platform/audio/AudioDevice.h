#pragma once
// The sound device: one channel of overlapping one-shot effects and one music stream, on
// SDL2_mixer. Without an audio device (servers, CI) it stays silent and every call does nothing.
#include <memory>
#include <string>

namespace af {

// A loaded sound; empty when the file was missing or unreadable (playing it is silent).
struct AudioClip {
  std::string Name;  // the file name without its folder
  std::shared_ptr<void> Data;
  bool IsMusic = false;
  explicit operator bool() const { return Data != nullptr; }
};

class AudioDevice {
 public:
  static AudioDevice& Get();
  // Opens the device; false (and silence from then on) when there is none.
  bool Open();
  void Close();
  bool IsOpen() const { return open_; }

  // Loads "<assets>/<path>.ogg" or ".wav"; an empty clip when neither exists.
  AudioClip LoadEffect(const std::string& path);
  AudioClip LoadMusic(const std::string& path);

  void PlayEffectOnce(const AudioClip& clip, float volume);
  void StopEffects();
  void SetEffectVolume(float volume);

  void PlayMusic(const AudioClip& clip, bool loop, float volume);
  void StopMusic();
  void PauseMusic();
  void ResumeMusic();
  bool IsMusicPlaying() const;
  void SetMusicVolume(float volume);

 private:
  bool open_ = false;
  bool triedOpen_ = false;
};

}  // namespace af
