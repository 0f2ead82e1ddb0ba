/*
 * Plays effects and one music stream through SDL_mixer, while the slow opening of the device runs
 * on its own thread. That thread writes only `opened_`, `openError_` and `openerDone_`; `state_`
 * and the kept settings belong to the calling thread. Nearly every public call first runs Settle,
 * which moves Opening to Open or Failed once the flag is set and applies what was asked for
 * meanwhile. Clips carry a SoundData that is decoded once, as soon as the device's format is
 * known.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/SdlInitLock.h"
#include "platform/storage/AppPaths.h"

namespace af {

namespace {
// Effects play on channels 1..7 as overlapping one-shots; channel 0 is kept free.
constexpr int kChannels = 8;

// Maps 0..1 to the mixer's 0..128, rounding to nearest: 0.3 gives 38.9, cut to 38. Values outside
// the range are clamped.
int MixVolume(float v) {
  return static_cast<int>(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f);
}

std::filesystem::path FindFile(const std::string& path) {
  // The extension is appended, not substituted, so "a.b" looks for "a.b.ogg". The .ogg file wins
  // when both exist.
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

// What an AudioClip holds: its file, and the decoded sound once the device could decode it.
struct SoundData {
  std::filesystem::path File;
  bool Music = false;
  bool Decoded = false;
  Mix_Chunk* Chunk = nullptr;
  Mix_Music* Stream = nullptr;
  ~SoundData() {
    if (Chunk) Mix_FreeChunk(Chunk);
    if (Stream) Mix_FreeMusic(Stream);
  }
  // Decodes on first use; needs the open device, whose format the effects are converted to.
  void Decode() {
    if (Decoded) return;
    // Set before loading, so a file that fails to decode is not tried again at each play.
    Decoded = true;
    if (Music)
      Stream = Mix_LoadMUS(File.c_str());
    else
      Chunk = Mix_LoadWAV(File.c_str());
  }
};

// Find stores a SoundData behind the void pointer. An empty clip gives null, so callers test the
// clip first.
SoundData* DataOf(const AudioClip& clip) {
  return static_cast<SoundData*>(clip.Data.get());
}

// On the opening thread: SDL's audio subsystem, then the mixer on the default device.
bool OpenNow(std::string& error) {
  {
    // The inner block drops the lock before the mixer opens, so it is not held meanwhile and can
    // be taken again on the failure path.
    std::lock_guard lock(SdlInitLock());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = SDL_GetError();
      return false;
    }
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = Mix_GetError();
    std::lock_guard lock(SdlInitLock());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  Mix_AllocateChannels(kChannels);
  // Takes channel 0 out of the mixer's own choice when an effect asks for any free channel.
  Mix_ReserveChannels(1);
  return true;
}
}  // namespace

AudioDevice& AudioDevice::Get() {
  static AudioDevice device;
  return device;
}

AudioDevice::~AudioDevice() {
  // A thread still opening at exit is waited for: it must not run on into a torn-down SDL.
  if (opener_.joinable()) opener_.join();
}

void AudioDevice::Open() {
  // A failed device is not tried again until Close has set the state back to Closed.
  if (state_ != State::Closed) return;
  state_ = State::Opening;
  openerDone_ = false;
#if defined(__EMSCRIPTEN__)
  // A page runs no threads here, and the browser's audio opens without blocking: it opens at once.
  opened_ = OpenNow(openError_);
  // The state stays Opening here too, so the next Settle takes the result over just as it does
  // from a thread.
  openerDone_.store(true, std::memory_order_release);
  return;
#endif
  opener_ = std::thread([this] {
    opened_ = OpenNow(openError_);
    // SDL keeps per-thread data (its error text) for every thread that calls it; a thread SDL did
    // not start must hand it back itself before it ends.
    SDL_TLSCleanup();
    // Must come last: the release store publishes `opened_` and `openError_` to the acquire load
    // in Settle.
    openerDone_.store(true, std::memory_order_release);
  });
}

void AudioDevice::Settle() {
  if (state_ != State::Opening || !openerDone_.load(std::memory_order_acquire)) return;
  // The thread is at its end, so this hardly waits. It also leaves `opener_` free for a later
  // Open, as assigning over a joinable thread would terminate the program.
  if (opener_.joinable()) opener_.join();
  if (!opened_) {
    state_ = State::Failed;
    Log::Warn("no audio device, playing silently: " + openError_);
    pendingMusic_.reset();
    return;
  }
  state_ = State::Open;
  if (effectVolume_) Mix_Volume(-1, MixVolume(*effectVolume_));
  effectVolume_.reset();
  if (pendingMusic_) {
    const PendingMusic music = std::move(*pendingMusic_);
    pendingMusic_.reset();
    StartMusic(music);
  }
}

bool AudioDevice::IsOpen() {
  Settle();
  return state_ == State::Open;
}

bool AudioDevice::WaitUntilOpened() {
  if (state_ == State::Opening && opener_.joinable()) {
    while (!openerDone_.load(std::memory_order_acquire)) std::this_thread::yield();
  }
  return IsOpen();
}

void AudioDevice::Close() {
  // An opening under way must finish first, or its device would be left open. Music kept for it
  // may start here and is halted just below.
  WaitUntilOpened();
  if (state_ == State::Open) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    Mix_Quit();
    std::lock_guard lock(SdlInitLock());
    // Balances the init in OpenNow. A failed opening has already done this itself, so only the
    // Open state gets here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  state_ = State::Closed;
  effectVolume_.reset();
  pendingMusic_.reset();
}

AudioClip AudioDevice::Find(const std::string& path, bool music) {
  Settle();
  AudioClip clip;
  clip.Name = FileName(path);
  clip.IsMusic = music;
  // While opening, a found file already gives a non-empty clip; whether it decodes shows only at
  // its first play.
  if (state_ != State::Open && state_ != State::Opening) return clip;
  auto file = FindFile(path);
  if (file.empty()) return clip;
  auto data = std::make_shared<SoundData>();
  data->File = std::move(file);
  data->Music = music;
  if (state_ == State::Open) {
    data->Decode();
    if (!data->Chunk && !data->Stream) return clip;
  }
  clip.Data = std::move(data);
  return clip;
}

AudioClip AudioDevice::LoadEffect(const std::string& path) {
  return Find(path, false);
}

AudioClip AudioDevice::LoadMusic(const std::string& path) {
  return Find(path, true);
}

void AudioDevice::PlayEffectOnce(const AudioClip& clip, float volume) {
  Settle();
  if (state_ != State::Open || !clip || clip.IsMusic) return;
  SoundData* data = DataOf(clip);
  data->Decode();
  if (!data->Chunk) return;
  // Returns -1 when the seven shared channels are all busy; the effect is then dropped.
  const int channel = Mix_PlayChannel(-1, data->Chunk, 0);
  // Replaces, on this channel, whatever SetEffectVolume or an earlier effect left there.
  if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void AudioDevice::StopEffects() {
  Settle();
  if (state_ == State::Open) Mix_HaltChannel(-1);
}

void AudioDevice::SetEffectVolume(float volume) {
  Settle();
  if (state_ == State::Open)
    Mix_Volume(-1, MixVolume(volume));
  else if (state_ == State::Opening)
    effectVolume_ = volume;
}

// Needs an open device and a non-empty music clip, which PlayMusic and Settle ensure.
void AudioDevice::StartMusic(const PendingMusic& music) {
  SoundData* data = DataOf(music.Clip);
  data->Decode();
  if (!data->Stream) return;
  Mix_VolumeMusic(MixVolume(music.Volume));
  // The mixer counts plays: -1 repeats without end, 1 plays once.
  Mix_PlayMusic(data->Stream, music.Loop ? -1 : 1);
  if (music.Paused) Mix_PauseMusic();
}

// While opening, a later call replaces the earlier one. Once the music has started, nothing here
// holds the clip, so the caller must keep a copy for as long as it should play.
void AudioDevice::PlayMusic(const AudioClip& clip, bool loop, float volume) {
  Settle();
  if (!clip || !clip.IsMusic) return;
  if (state_ == State::Open)
    StartMusic({clip, loop, volume, false});
  else if (state_ == State::Opening)
    pendingMusic_ = PendingMusic{clip, loop, volume, false};
}

void AudioDevice::StopMusic() {
  Settle();
  pendingMusic_.reset();
  if (state_ == State::Open) Mix_HaltMusic();
}
void AudioDevice::PauseMusic() {
  Settle();
  if (pendingMusic_) pendingMusic_->Paused = true;
  if (state_ == State::Open) Mix_PauseMusic();
}
void AudioDevice::ResumeMusic() {
  Settle();
  if (pendingMusic_) pendingMusic_->Paused = false;
  if (state_ == State::Open) Mix_ResumeMusic();
}
bool AudioDevice::IsMusicPlaying() {
  Settle();
  // Music waiting for the device counts as playing unless paused.
  if (pendingMusic_) return !pendingMusic_->Paused;
  // The mixer reports paused music as playing, hence the second test.
  return state_ == State::Open && Mix_PlayingMusic() && !Mix_PausedMusic();
}
void AudioDevice::SetMusicVolume(float volume) {
  Settle();
  if (pendingMusic_) pendingMusic_->Volume = volume;
  if (state_ == State::Open) Mix_VolumeMusic(MixVolume(volume));
}

}  // namespace af
