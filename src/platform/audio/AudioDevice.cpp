#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/storage/AppPaths.h"

namespace af {

namespace {
// Effects play on channels 1..7 as overlapping one-shots; channel 0 is kept free.
constexpr int kChannels = 8;

int MixVolume(float v) {
  return static_cast<int>(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f);
}

std::filesystem::path Find(const std::string& path) {
  const auto base = AppPaths::AssetsDir() / path;
  for (const char* ext : {".ogg", ".wav"}) {
    auto p = base;
    p += ext;
    if (std::filesystem::exists(p)) return p;
  }
  return {};
}

std::string FileName(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

AudioDevice& AudioDevice::Get() {
  static AudioDevice device;
  return device;
}

bool AudioDevice::Open() {
  if (triedOpen_) return open_;
  triedOpen_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warn(std::string("no audio device, playing silently: ") + SDL_GetError());
    return false;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warn(std::string("no audio device, playing silently: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  Mix_AllocateChannels(kChannels);
  Mix_ReserveChannels(1);
  open_ = true;
  return true;
}

void AudioDevice::Close() {
  if (open_) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  open_ = false;
  triedOpen_ = false;
}

AudioClip AudioDevice::LoadEffect(const std::string& path) {
  AudioClip clip;
  clip.Name = FileName(path);
  if (!open_) return clip;
  auto file = Find(path);
  if (file.empty()) return clip;
  if (Mix_Chunk* chunk = Mix_LoadWAV(file.c_str()))
    clip.Data = std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
  return clip;
}

AudioClip AudioDevice::LoadMusic(const std::string& path) {
  AudioClip clip;
  clip.Name = FileName(path);
  clip.IsMusic = true;
  if (!open_) return clip;
  auto file = Find(path);
  if (file.empty()) return clip;
  if (Mix_Music* music = Mix_LoadMUS(file.c_str()))
    clip.Data = std::shared_ptr<void>(music, [](void* m) { Mix_FreeMusic(static_cast<Mix_Music*>(m)); });
  return clip;
}

void AudioDevice::PlayEffectOnce(const AudioClip& clip, float volume) {
  if (!open_ || !clip || clip.IsMusic) return;
  auto* chunk = static_cast<Mix_Chunk*>(clip.Data.get());
  const int channel = Mix_PlayChannel(-1, chunk, 0);
  if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void AudioDevice::StopEffects() {
  if (open_) Mix_HaltChannel(-1);
}

void AudioDevice::SetEffectVolume(float volume) {
  if (open_) Mix_Volume(-1, MixVolume(volume));
}

void AudioDevice::PlayMusic(const AudioClip& clip, bool loop, float volume) {
  if (!open_ || !clip || !clip.IsMusic) return;
  Mix_VolumeMusic(MixVolume(volume));
  Mix_PlayMusic(static_cast<Mix_Music*>(clip.Data.get()), loop ? -1 : 1);
}

void AudioDevice::StopMusic() {
  if (open_) Mix_HaltMusic();
}
void AudioDevice::PauseMusic() {
  if (open_) Mix_PauseMusic();
}
void AudioDevice::ResumeMusic() {
  if (open_) Mix_ResumeMusic();
}
bool AudioDevice::IsMusicPlaying() const {
  return open_ && Mix_PlayingMusic() && !Mix_PausedMusic();
}
void AudioDevice::SetMusicVolume(float volume) {
  if (open_) Mix_VolumeMusic(MixVolume(volume));
}

}  // namespace af
