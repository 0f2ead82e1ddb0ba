/*
 * Moves the sound settings between the player record, the switches and the audio manager. Awake
 * sets the switches from the record; a change then runs a handler that stores the value first and
 * applies it after. Volumes serve as on/off here: anything above 0 reads as on, and a switch
 * writes 1 or 0. ToggleMute takes the same path through an open popup, or writes directly when
 * there is none.
 */
#include "ui/SoundPopup.h"

#include "audio/ZnAudioManager.h"
#include "audio/ZnVibrateManager.h"
#include "base/Globals.h"
#include "base/Service.h"
#include "platform/core/World.h"
#include "platform/ui/Toggle.h"
#include "services/PlayerService.h"

namespace af {

void SoundPopup::Awake() {
  BasePopup::Awake();
  auto& player = Service::Player();
  auto bind = [this](Ref<Toggle>& toggle, bool on, void (SoundPopup::*changed)(bool)) {
    Toggle* t = toggle.Get();
    if (!t) return;
    // Set silently and before subscribing, so opening the popup stores nothing: a volume of 0.4
    // shows as on and stays 0.4 until the switch is used.
    t->SetIsOnWithoutNotify(on);
    Disposables().Add(t->OnValueChanged().Subscribe([this, changed](bool isOn) { (this->*changed)(isOn); }));
  };
  bind(_seToggle, player.SeVolume() > 0.f, &SoundPopup::OnSeToggleValueChanged);
  bind(_bgmToggle, player.BgmVolume() > 0.f, &SoundPopup::OnBgmToggleValueChanged);
  bind(_vibeToggle, player.EnableVibe(), &SoundPopup::OnVibeToggleValueChanged);
}

void SoundPopup::ToggleMute() {
  if (!Service::Has(&ServiceSlots::Player)) return;
  auto& player = Service::Player();
  // Effects at 0 with music at 1 give false, so both go off; only 0 and 0 turn both on.
  const bool on = !(player.SeVolume() > 0.f || player.BgmVolume() > 0.f);
  if (auto* open = World::Get().FindObjectOfType<SoundPopup>()) {
    // The open popup's switches follow, and their handlers store and apply.
    if (Toggle* t = open->_seToggle.Get()) t->SetIsOn(on);
    if (Toggle* t = open->_bgmToggle.Get()) t->SetIsOn(on);
    return;
  }
  player.SetSeVolume(on ? 1.f : 0.f);
  player.SetBgmVolume(on ? 1.f : 0.f);
  if (auto* audio = GAM::I()) {
    // Read back from the record, so the audio follows what was stored.
    audio->SetSEVolume(player.SeVolume());
    audio->SetBgmVolume(player.BgmVolume());
  }
}

void SoundPopup::OnSeToggleValueChanged(bool isOn) {
  Service::Player().SetSeVolume(isOn ? 1.f : 0.f);
  if (auto* audio = GAM::I()) audio->SetSEVolume(Service::Player().SeVolume());
}

void SoundPopup::OnBgmToggleValueChanged(bool isOn) {
  Service::Player().SetBgmVolume(isOn ? 1.f : 0.f);
  if (auto* audio = GAM::I()) audio->SetBgmVolume(Service::Player().BgmVolume());
}

void SoundPopup::OnVibeToggleValueChanged(bool isOn) {
  Service::Player().SetVibe(isOn);
  // A pulse says the switch is on.
  if (isOn)
    if (auto* vibe = ZnVibrateManager::Instance()) vibe->PlayVibrate(VibrateType::Medium);
}

}  // namespace af
