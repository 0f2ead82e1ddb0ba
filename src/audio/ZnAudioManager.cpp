/*
 * Plays effects and one music track through the audio device. SeVolume and BgmVolume hold the
 * chosen levels, bgmSourceVolume_ the level a fade has reached, and the mute puts zero in their
 * place only on the way to the device. One tween serves all fades, so a new fade kills the one
 * before it. ClearBgm empties the music source, after which PlayBGM loads even the same track
 * again.
 */
#include "audio/ZnAudioManager.h"

#include "base/Globals.h"

#include "platform/core/GameObject.h"
#include "platform/core/TweenManager.h"
#include "services/ResourcesData.h"

namespace af {

ZnAudioManager* GAM::I() {
  if (!ZnAudioManager::Instance()) ZnAudioManager::CreateFromTemplate();
  return ZnAudioManager::Instance();
}

ZnAudioManager* ZnAudioManager::CreateFromTemplate() {
  auto* obj = GameObject::Create("ZnAudioManager");
  return obj->AddComponent<ZnAudioManager>();
}

void ZnAudioManager::Awake() {
  if (AwakeSingleton()) return;
  AudioDevice::Get().Open();
}

void ZnAudioManager::Update() {
  AudioDevice::Get().Poll();
}

void ZnAudioManager::OnDestroy() {
  // The fade's callbacks capture this, so the tween must be stopped before the manager goes.
  if (hasFade_) BgmFadeProcess.Kill();
  ZnSingletonComponent<ZnAudioManager>::OnDestroy();
}

AudioClip ZnAudioManager::LoadAudioClip(const std::string& name) {
  if (auto it = DictionarySE.find(name); it != DictionarySE.end()) return it->second;
  // A missing effect is cached too, as nothing: playing it stays silent.
  AudioClip clip = AudioDevice::Get().LoadEffect(std::string(ResourcesData::SE) + "/" + name);
  DictionarySE.emplace(name, clip);
  return clip;
}

void ZnAudioManager::PlaySE(const std::string& seName, bool /*isLoop*/) {
  ++playedEffectCount_;
  recentEffects_.push_back(seName);
  // The 65th name pushes out the oldest, while the total count keeps growing.
  if (recentEffects_.size() > kRecentEffectLimit) recentEffects_.pop_front();
  // A one-shot ignores looping: the effect always plays once.
  AudioDevice::Get().PlayEffectOnce(LoadAudioClip(seName), muted_ ? 0.f : SeVolume);
}

void ZnAudioManager::StopSE() {
  AudioDevice::Get().StopEffects();
}

void ZnAudioManager::SetSEVolume(float volume) {
  // Stored even while muted, so the end of the mute brings the new level.
  SeVolume = volume;
  ApplySeVolume();
}

void ZnAudioManager::ApplySeVolume() {
  AudioDevice::Get().SetEffectVolume(muted_ ? 0.f : SeVolume);
}
void ZnAudioManager::ApplyBgmVolume() {
  AudioDevice::Get().SetMusicVolume(muted_ ? 0.f : bgmSourceVolume_);
}

bool ZnAudioManager::PlayBGM(const std::string& name, bool isLoop) {
  const std::string path = std::string(ResourcesData::BGM) + "/" + name;
  // The folder part is used for loading but not for comparing: "A/Theme" is compared as "Theme".
  // Tracks must therefore differ in their last part for one to replace the other.
  const auto slash = name.find_last_of('/');
  const std::string fileName = slash == std::string::npos ? name : name.substr(slash + 1);
  if (hasBgmClip_ && bgmClip_.Name == fileName) return false;
  bgmClip_ = AudioDevice::Get().LoadMusic(path);
  hasBgmClip_ = true;
  bgmSourceVolume_ = BgmVolume;
  AudioDevice::Get().PlayMusic(bgmClip_, isLoop, muted_ ? 0.f : bgmSourceVolume_);
  return true;
}

void ZnAudioManager::ClearBgm() {
  AudioDevice::Get().StopMusic();
  bgmClip_ = {};
  hasBgmClip_ = false;
}

void ZnAudioManager::StopBGM() {
  ClearBgm();
}
void ZnAudioManager::PauseBGM() {
  AudioDevice::Get().PauseMusic();
}
void ZnAudioManager::UnPauseBGM() {
  AudioDevice::Get().ResumeMusic();
}
bool ZnAudioManager::IsBGMPlaying() const {
  return hasBgmClip_ && AudioDevice::Get().IsMusicPlaying();
}

void ZnAudioManager::SetBgmVolume(float volume) {
  BgmVolume = volume;
  bgmSourceVolume_ = volume;
  ApplyBgmVolume();
}

void ZnAudioManager::FadeInBGM(const std::string& path, float time, bool isLoop) {
  // hasFade_ tells that a fade was once started, not that one is still running. Emptying the
  // source here makes PlayBGM start the track from fresh.
  if (hasFade_) {
    ClearBgm();
    BgmFadeProcess.Kill();
  }
  PlayBGM(path, isLoop);
  // PlayBGM has just set the full level, so it is dropped to zero before the tween's first step.
  bgmSourceVolume_ = 0.f;
  ApplyBgmVolume();
  const float target = BgmVolume;
  BgmFadeProcess = DOValue(0.f, target, time, [this](float v) {
                     bgmSourceVolume_ = v;
                     ApplyBgmVolume();
                   }).SetTarget(GetGameObject().Life());
  hasFade_ = true;
}

void ZnAudioManager::FadeOutBGM(float time) {
  if (hasFade_) BgmFadeProcess.Kill();
  // Starts from the level reached so far: a fade-in cut off at 0.4 goes down from 0.4, without a
  // jump.
  BgmFadeProcess = DOValue(bgmSourceVolume_, 0.f, time, [this](float v) {
                     bgmSourceVolume_ = v;
                     ApplyBgmVolume();
                   }).SetTarget(GetGameObject().Life());
  BgmFadeProcess.OnComplete([this] { ClearBgm(); });
  hasFade_ = true;
}

void ZnAudioManager::CrossFadeBGM(const std::string& path, float outTime, float inTime, bool isLoop) {
  if (hasFade_) BgmFadeProcess.Kill();
  BgmFadeProcess = DOValue(bgmSourceVolume_, 0.f, outTime, [this](float v) {
                     bgmSourceVolume_ = v;
                     ApplyBgmVolume();
                   }).SetTarget(GetGameObject().Life());
  // The path is captured by value, since the caller's string may be gone when the fade-out ends.
  BgmFadeProcess.OnComplete([this, path, inTime, isLoop] {
    ClearBgm();
    FadeInBGM(path, inTime, isLoop);
  });
  hasFade_ = true;
}

void ZnAudioManager::SetMuted(bool muted) {
  // Both levels are sent again through the flag: with SeVolume at 0.6, muting sends 0 and unmuting
  // sends 0.6.
  muted_ = muted;
  ApplySeVolume();
  ApplyBgmVolume();
}

}  // namespace af
