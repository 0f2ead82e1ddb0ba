#pragma once
// The sound manager: one source of overlapping effects and one music source, a volume for each,
// effects loaded by name and cached, and music that fades in, fades out and cross-fades. Created
// on first use through GAM and kept for the whole run.
#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "base/ZnSingletonComponent.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Tween.h"

namespace af {

class ZnAudioManager : public ZnSingletonComponent<ZnAudioManager> {
 public:
  // Makes the manager's object (the "Prefabs/Zn/ZnAudioManager" template) and returns it.
  static ZnAudioManager* CreateFromTemplate();

  float SeVolume = 1.f;
  float BgmVolume = 1.f;

  void PlaySE(const std::string& seName, bool isLoop = false);
  AudioClip LoadAudioClip(const std::string& name);
  void StopSE();
  void SetSEVolume(float volume);

  // False when the track is already on the music source.
  bool PlayBGM(const std::string& name, bool isLoop = true);
  void StopBGM();
  void PauseBGM();
  void UnPauseBGM();
  bool IsBGMPlaying() const;
  void SetBgmVolume(float volume);
  void FadeInBGM(const std::string& path, float time, bool isLoop = true);
  void FadeOutBGM(float time);
  void CrossFadeBGM(const std::string& path, float outTime, float inTime, bool isLoop = true);

  // Silences both sources without touching the volumes (while an advert plays); a running fade
  // goes on underneath and is heard again when the mute ends.
  void SetMuted(bool muted);
  bool IsMuted() const { return muted_; }

  // What the music source holds and at which volume (for tests and the debug overlay).
  const std::string& BgmClipName() const { return bgmClip_.Name; }
  float BgmSourceVolume() const { return bgmSourceVolume_; }
  std::size_t CachedEffectCount() const { return DictionarySE.size(); }
  // The names of the last effects asked for, oldest first (kept whether or not a device plays
  // them), and how many were asked for in all: what tests and the debug overlay read.
  static constexpr std::size_t kRecentEffectLimit = 64;
  const std::deque<std::string>& RecentEffects() const { return recentEffects_; }
  uint64_t PlayedEffectCount() const { return playedEffectCount_; }
  void ClearRecentEffects() { recentEffects_.clear(); }

 protected:
  void Awake() override;
  // Lets the sound device, opening on its own thread, take over what was asked of it meanwhile.
  void Update() override;
  void OnDestroy() override;

 private:
  void ApplyBgmVolume();
  void ApplySeVolume();
  void ClearBgm();

  std::map<std::string, AudioClip> DictionarySE;
  AudioClip bgmClip_;
  bool hasBgmClip_ = false;
  float bgmSourceVolume_ = 1.f;
  Tween BgmFadeProcess;
  bool hasFade_ = false;
  bool muted_ = false;
  std::deque<std::string> recentEffects_;
  uint64_t playedEffectCount_ = 0;
};

}  // namespace af
