/*
 * Plays the part of an advert network with timers: loads, displays and closings are scripted by
 * settings_ and reported through listener_. An interstitial or rewarded slot goes from loading to
 * ready or failed, and showing it uses up the load, so each display needs a new one. The two kinds
 * share showTimer_, tick_ and the countdown, which works because only one advert is on screen at a
 * time. Each display ends in EndShown, reached from its timer or from CloseShownAdvert.
 */
#include "platform/sdk/ads/DesktopAdNetwork.h"

#include <algorithm>

#include "platform/core/TimerManager.h"

namespace af {

void DesktopAdNetwork::Initialize() {
  startTimer_ = TimerManager::Default().Timer(
      settings_.StartDelay,
      [this] {
        // Set before the listener is called, so a Started handler already finds the network
        // initialized.
        initialized_ = true;
        if (listener_.Started) listener_.Started();
      },
      true);
}

void DesktopAdNetwork::ShowBanner(const std::string& unit) {
  // A request before start-up, or for a unit other than the current banner, is dropped without a
  // callback.
  if (initialized_ && !unit.empty() && unit == bannerUnit_) bannerShown_ = true;
}

void DesktopAdNetwork::HideBanner(const std::string&) {
  bannerShown_ = false;
}

void DesktopAdNetwork::StartLoad(Slot& slot, bool interstitial) {
  ++loads_;
  slot.Loading = true;
  // A new load discards an advert that was ready but not yet shown.
  slot.Ready = false;
  slot.Failed = false;
  // Adverts run on real time: the game's time scale does not hold them.
  slot.Timer = TimerManager::Default().Timer(
      settings_.LoadDelay,
      [this, &slot, interstitial] {
        slot.Loading = false;
        // An empty unit never fills, whatever the settings say.
        const bool filled = settings_.Fill && !slot.Unit.empty();
        slot.Ready = filled;
        slot.Failed = !filled;
        // The name is copied because a listener may start another load, which overwrites slot.Unit
        // during the call.
        const std::string unit = slot.Unit;
        if (interstitial) {
          if (filled && listener_.InterstitialLoaded) listener_.InterstitialLoaded(unit);
          if (!filled && listener_.InterstitialLoadFailed) listener_.InterstitialLoadFailed(unit, 204);
        } else {
          if (filled && listener_.RewardedLoaded) listener_.RewardedLoaded(unit);
          if (!filled && listener_.RewardedLoadFailed) listener_.RewardedLoadFailed(unit, 204);
        }
      },
      true);
}

void DesktopAdNetwork::LoadInterstitial(const std::string& unit) {
  interstitial_.Unit = unit;
  StartLoad(interstitial_, true);
}

bool DesktopAdNetwork::IsInterstitialReady(const std::string& unit) const {
  // A load may finish before start-up does; its advert counts as ready only once the network is
  // initialized.
  return initialized_ && interstitial_.Ready && unit == interstitial_.Unit;
}

void DesktopAdNetwork::ShowInterstitial(const std::string& unit) {
  if (!IsInterstitialReady(unit)) return;
  // The advert is spent here, before the display can fail, so a failed display also needs a new
  // load.
  interstitial_.Ready = false;
  // Only one advert is on screen at a time: a second one fails to display, as a phone's network
  // reports it (its own timer: the advert on screen keeps its end).
  if (interstitialShown_ || videoShown_) {
    displayFailTimer_ = TimerManager::Default().Timer(
        0.f,
        [this, unit] {
          if (listener_.InterstitialDisplayFailed) listener_.InterstitialDisplayFailed(unit, -23);
        },
        true);
    return;
  }
  if (settings_.DisplayFails) {
    // Nothing is on screen at this point, so showTimer_ is free to carry the failure, which
    // arrives after this call has returned.
    showTimer_ = TimerManager::Default().Timer(
        0.f,
        [this, unit] {
          if (listener_.InterstitialDisplayFailed) listener_.InterstitialDisplayFailed(unit, -23);
        },
        true);
    return;
  }
  interstitialShown_ = true;
  countdownOver_ = false;
  shownTicks_ = 0;
  tick_ = TimerManager::Default().Interval(
      kTick, [this] { ++shownTicks_; }, true);
  // In this mode the timer only ends the countdown; EndShown waits for CloseShownAdvert.
  if (waitsForPlayer_) {
    // The card offers its close button from here on, and stays until the player takes it.
    showTimer_ = TimerManager::Default().Timer(
        settings_.InterstitialSeconds, [this] { countdownOver_ = true; }, true);
    return;
  }
  // A scripted early close halves the time: with InterstitialSeconds at 10, the advert ends after
  // 5.
  const float length =
      settings_.ClosedEarly ? settings_.InterstitialSeconds * 0.5f : settings_.InterstitialSeconds;
  showTimer_ = TimerManager::Default().Timer(
      length, [this] { EndShown(false); }, true);
}

void DesktopAdNetwork::LoadRewarded(const std::string& unit) {
  rewarded_.Unit = unit;
  StartLoad(rewarded_, false);
}

bool DesktopAdNetwork::IsRewardedReady(const std::string& unit) const {
  return initialized_ && rewarded_.Ready && unit == rewarded_.Unit;
}

void DesktopAdNetwork::ShowRewarded(const std::string& unit) {
  if (!IsRewardedReady(unit)) return;
  rewarded_.Ready = false;
  if (interstitialShown_ || videoShown_) {
    displayFailTimer_ = TimerManager::Default().Timer(
        0.f,
        [this, unit] {
          if (listener_.RewardedDisplayFailed) listener_.RewardedDisplayFailed(unit, -23);
        },
        true);
    return;
  }
  if (settings_.DisplayFails) {
    showTimer_ = TimerManager::Default().Timer(
        0.f,
        [this, unit] {
          if (listener_.RewardedDisplayFailed) listener_.RewardedDisplayFailed(unit, -23);
        },
        true);
    return;
  }
  videoShown_ = true;
  countdownOver_ = false;
  shownTicks_ = 0;
  if (listener_.RewardedDisplayed) listener_.RewardedDisplayed(unit);
  tick_ = TimerManager::Default().Interval(
      kTick, [this] { ++shownTicks_; }, true);
  // A player closes early with the card's button; the scripted early close stands in for one.
  const bool early = settings_.ClosedEarly && !waitsForPlayer_;
  const float length = early ? settings_.VideoSeconds * 0.5f : settings_.VideoSeconds;
  // Unlike an interstitial, a video ends by itself even when a player is awaited, and earns its
  // reward unless the scripted early close cut it short.
  showTimer_ = TimerManager::Default().Timer(
      length, [this, early] { EndShown(!early); }, true);
}

void DesktopAdNetwork::CloseShownAdvert() {
  if (!interstitialShown_ && !videoShown_) return;
  // The player may close a video only after it ran; closing it earlier forfeits the reward.
  const bool rewarded = videoShown_ && ShownSeconds() >= settings_.VideoSeconds;
  EndShown(rewarded);
}

void DesktopAdNetwork::EndShown(bool rewarded) {
  // After a close by hand the end timer is still pending, and left alone it could end the next
  // advert.
  showTimer_.Dispose();
  tick_.Dispose();
  countdownOver_ = false;
  if (interstitialShown_) {
    // Cleared before the listener runs, so its handler can show another advert without being
    // refused as a second one on screen.
    interstitialShown_ = false;
    if (listener_.InterstitialHidden) listener_.InterstitialHidden(interstitial_.Unit);
  } else if (videoShown_) {
    videoShown_ = false;
    const std::string unit = rewarded_.Unit;
    // The reward is reported before the hiding, so a RewardedHidden handler can already know
    // whether one was earned.
    if (rewarded && listener_.RewardReceived) listener_.RewardReceived(unit, "reward", 1);
    if (listener_.RewardedHidden) listener_.RewardedHidden(unit);
  }
}

float DesktopAdNetwork::CountdownRemaining() const {
  float length = 0;
  if (interstitialShown_ && !countdownOver_) length = settings_.InterstitialSeconds;
  if (videoShown_) length = settings_.VideoSeconds;
  // A 30-second video shown for 12 seconds gives 18; with nothing on screen, or once the
  // interstitial's countdown is over, length is 0 and so is the result.
  return std::max(0.f, length - ShownSeconds());
}

std::string DesktopAdNetwork::SlotState(const Slot& slot, bool shown) {
  // Showing is tested first because the slot's own flags describe its load: Ready is already false
  // by then, and a next load may be running.
  if (shown) return "showing";
  if (slot.Loading) return "loading";
  if (slot.Ready) return "ready";
  if (slot.Failed) return "no fill";
  return "not loaded";
}

std::vector<AdUnitStatus> DesktopAdNetwork::AdUnits() const {
  std::vector<AdUnitStatus> units;
  units.push_back({"Banner", bannerUnit_,
                   bannerUnit_.empty() ? "not created"
                   : bannerShown_      ? "shown"
                                       : "hidden"});
  units.push_back({"Interstitial", interstitial_.Unit, SlotState(interstitial_, interstitialShown_)});
  units.push_back({"Rewarded", rewarded_.Unit, SlotState(rewarded_, videoShown_)});
  return units;
}

}  // namespace af
