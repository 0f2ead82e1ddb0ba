#pragma once
// The game scene's sounds: plays the effects on the events of play (a block thrown out of broken
// food, a block picked up, a load sold, an upgrade bought, a stage unlocked, a button tapped) and
// starts the music loop. Every sound goes through the audio manager, so volumes, the advert mute
// and a missing device are handled there.
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/ObjectLife.h"
#include "platform/core/ReactiveProperty.h"

namespace af {

class Button;

class SoundCues : public Component {
 public:
  // Effect names in the folder "SE" and the music track in "BGM".
  static constexpr std::string_view Crush = "Crush";
  static constexpr std::string_view Sell = "Sell";
  static constexpr std::string_view Buy = "Buy";
  static constexpr std::string_view Unlock = "Unlock";
  static constexpr std::string_view Tap = "Tap";
  // "PickUp1" to "PickUp5": each block of a quick chain of pick-ups sounds a step higher.
  static constexpr std::string_view PickUpPrefix = "PickUp";
  static constexpr int kPickUpSteps = 5;
  static constexpr std::string_view Music = "InGame";

  // A food breaking throws out its blocks within a tenth of a second: one crunch covers them.
  float CrushInterval = 0.1f;
  // One jingle per load sold, however many frames the unloading takes.
  float SellInterval = 0.8f;
  // Pick-ups closer together than this climb the scale; a longer pause starts it again.
  float PickUpChainGap = 0.6f;
  // The session's start repeats "UnLockStage" for a stage already unlocked; no fanfare for that.
  float UnlockSettleTime = 0.5f;
  float MusicFadeInTime = 1.f;
  // How often newly made buttons are looked for, in seconds of real time.
  float ButtonScanInterval = 0.25f;

  // Follows the count of the leader's load: a rise is a pick-up, a fall a sale (into the exchange
  // or a trolley, or the payout of a stage change).
  void WatchLoad(ReactiveProperty<int32_t>& stackCount);
  void OnLoadCountChanged(int32_t count);

  void OnBlock();
  void OnChangePlayerParam();
  void OnUnLockStage();
  void OnButtonClick();
  // The step of the pick-up chain the next pick-up sounds (1 to kPickUpSteps).
  int NextPickUpStep() const;

  static void Play(std::string_view name);

 protected:
  void Start() override;
  void Update() override;

 private:
  void ScanButtons();
  double Now() const;

  int32_t _lastLoadCount = -1;
  double _startedAt = 0;
  double _lastCrush = -1e9;
  double _lastSell = -1e9;
  double _lastPickUp = -1e9;
  int _pickUpStep = 0;
  double _nextButtonScan = 0;
  std::unordered_map<const Button*, WeakLife> _buttons;
};

}  // namespace af
