/*
 * Turns bus messages, changes of the watched load and button clicks into effect names for the
 * audio manager. Start subscribes and sees to the music, Update rescans the buttons on a timer,
 * and the crush, sell, pick-up and unlock handlers compare the present time with a stored one to
 * drop a sound or choose its step. Callbacks hold a Ref to the cues and check it before use.
 */
#include "audio/SoundCues.h"

#include <string>

#include "audio/ZnAudioManager.h"
#include "base/Globals.h"
#include "platform/core/GameObject.h"
#include "platform/core/MessageBroker.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "services/GlobalEventName.h"

namespace af {

void SoundCues::Play(std::string_view name) {
  if (auto* audio = GAM::I()) audio->PlaySE(std::string(name));
}

// Real time: a pause or a slowed game must not bunch the throttled sounds up.
double SoundCues::Now() const {
  return Time::UnscaledTime();
}

void SoundCues::Start() {
  _startedAt = Now();
  auto& bus = MessageBroker::Default();
  Ref<SoundCues> self(this);
  auto& d = Disposables();
  d.Add(bus.Receive(GlobalEventName::Block, [self] {
    if (auto* s = self.Get()) s->OnBlock();
  }));
  d.Add(bus.Receive(GlobalEventName::ChangePlayerParam, [self] {
    if (auto* s = self.Get()) s->OnChangePlayerParam();
  }));
  d.Add(bus.Receive(GlobalEventName::UnLockStage, [self] {
    if (auto* s = self.Get()) s->OnUnLockStage();
  }));
  // The track already playing (a stage reloaded) goes on without a break.
  if (auto* audio = GAM::I(); audio && audio->BgmClipName() != Music)
    audio->FadeInBGM(std::string(Music), MusicFadeInTime, true);
  ScanButtons();
}

void SoundCues::Update() {
  if (Now() >= _nextButtonScan) ScanButtons();
}

void SoundCues::WatchLoad(ReactiveProperty<int32_t>& stackCount) {
  // The baseline is read before subscribing, so blocks already on the stack make no sound:
  // starting from 3, only a change to 4 is heard as a pick-up.
  _lastLoadCount = stackCount.Value();
  Ref<SoundCues> self(this);
  Disposables().Add(stackCount.Subscribe(
      [self](const int32_t& count) {
        if (auto* s = self.Get()) s->OnLoadCountChanged(count);
      },
      true));
}

int SoundCues::NextPickUpStep() const {
  // With a gap of 0.6, pick-ups at 10.0, 10.3 and 10.5 seconds sound steps 1, 2 and 3, and one at
  // 11.2 starts again at 1. A chain that reaches step 5 stays there.
  if (Now() - _lastPickUp > PickUpChainGap) return 1;
  return _pickUpStep < kPickUpSteps ? _pickUpStep + 1 : kPickUpSteps;
}

void SoundCues::OnLoadCountChanged(int32_t count) {
  const int32_t last = _lastLoadCount;
  _lastLoadCount = count;
  // A negative count means nothing was known before, so the first report only sets the baseline.
  if (last < 0) return;
  const double now = Now();
  if (count > last) {
    _pickUpStep = NextPickUpStep();
    _lastPickUp = now;
    Play(std::string(PickUpPrefix) + std::to_string(_pickUpStep));
  } else if (count < last && now - _lastSell >= SellInterval) {
    _lastSell = now;
    Play(Sell);
  }
}

void SoundCues::OnBlock() {
  const double now = Now();
  // Measured from the last crunch played, not the last block: blocks at 5.00, 5.05 and 5.12
  // seconds sound at 5.00 and 5.12.
  if (now - _lastCrush < CrushInterval) return;
  _lastCrush = now;
  Play(Crush);
}

void SoundCues::OnChangePlayerParam() {
  Play(Buy);
}

void SoundCues::OnUnLockStage() {
  if (Now() - _startedAt < UnlockSettleTime) return;
  Play(Unlock);
}

void SoundCues::OnButtonClick() {
  Play(Tap);
}

void SoundCues::ScanButtons() {
  _nextButtonScan = Now() + ButtonScanInterval;
  // Dead buttons go first, because a new button may be given the address of a destroyed one and
  // would then be taken for already subscribed.
  for (auto it = _buttons.begin(); it != _buttons.end();)
    it = IsAlive(it->second) ? std::next(it) : _buttons.erase(it);
  Ref<SoundCues> self(this);
  for (Button* button : World::Get().FindObjectsOfType<Button>(true)) {
    if (_buttons.contains(button)) continue;
    _buttons.emplace(button, WeakLife(button->GetGameObject().Life()));
    // The subscription lives as long as the button; once these cues are gone it does nothing, and
    // the next scene's cues subscribe again to the buttons that outlive the scene.
    button->OnClick()
        .Subscribe([self] {
          if (auto* s = self.Get()) s->OnButtonClick();
        })
        .Release();
  }
}

}  // namespace af
