#pragma once
// The sound device: one channel of overlapping one-shot effects and one music stream, on
// SDL2_mixer. Without an audio device (servers, CI) it stays silent and every call does nothing.
//
// Opening a device can take a long while (probing the sound servers and cards), so Open() only
// starts it, on a thread of its own, and the game goes on at once. Until the device is open, clips
// are found but decoded only when first played, music is kept and starts the moment the device is
// ready, volumes are kept for it, and effects are silent. All other calls are the main thread's.
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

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
  ~AudioDevice();
  // Starts opening the device, once; silence from then on when there is none.
  void Open();
  // Waits for an opening under way, then closes the device.
  void Close();
  // Whether the device is open (false while it is still opening).
  bool IsOpen();
  // Once a frame: takes the opened device over as soon as it is there (the music asked for starts).
  void Poll() { Settle(); }
  // Waits for an opening under way; whether the device is open.
  bool WaitUntilOpened();

  // Finds "<assets>/<path>.ogg" or ".wav"; an empty clip when neither exists (or there is no device).
  AudioClip LoadEffect(const std::string& path);
  AudioClip LoadMusic(const std::string& path);

  void PlayEffectOnce(const AudioClip& clip, float volume);
  void StopEffects();
  void SetEffectVolume(float volume);

  void PlayMusic(const AudioClip& clip, bool loop, float volume);
  void StopMusic();
  void PauseMusic();
  void ResumeMusic();
  bool IsMusicPlaying();
  void SetMusicVolume(float volume);

 private:
  enum class State { Closed, Opening, Open, Failed };
  struct PendingMusic {
    AudioClip Clip;
    bool Loop = false;
    float Volume = 1;
    bool Paused = false;
  };
  // Takes the opening thread's result once it is there: the device's first settings, then the music
  // asked for meanwhile.
  void Settle();
  AudioClip Find(const std::string& path, bool music);
  void StartMusic(const PendingMusic& music);

  State state_ = State::Closed;
  std::thread opener_;
  std::atomic<bool> openerDone_{false};
  bool opened_ = false;    // the thread's result, read after openerDone_
  std::string openError_;  // likewise
  std::optional<float> effectVolume_;
  std::optional<PendingMusic> pendingMusic_;
};

}  // namespace af
