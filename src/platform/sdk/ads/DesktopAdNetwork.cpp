#include "platform/sdk/ads/DesktopAdNetwork.h"

#include "platform/core/TimerManager.h"

namespace af {

void DesktopAdNetwork::Initialize() {
  startTimer_ = TimerManager::Default().Timer(settings_.StartDelay, [this] {
    initialized_ = true;
    if (listener_.Started) listener_.Started();
  }, true);
}

void DesktopAdNetwork::ShowBanner(const std::string& unit) {
  if (initialized_ && !unit.empty() && unit == bannerUnit_) bannerShown_ = true;
}

void DesktopAdNetwork::HideBanner(const std::string&) { bannerShown_ = false; }

void DesktopAdNetwork::StartLoad(Slot& slot, bool interstitial) {
  ++loads_;
  slot.Loading = true;
  slot.Ready = false;
  // Adverts run on real time: the game's time scale does not hold them.
  slot.Timer = TimerManager::Default().Timer(settings_.LoadDelay, [this, &slot, interstitial] {
    slot.Loading = false;
    const bool filled = settings_.Fill && !slot.Unit.empty();
    slot.Ready = filled;
    const std::string unit = slot.Unit;
    if (interstitial) {
      if (filled && listener_.InterstitialLoaded) listener_.InterstitialLoaded(unit);
      if (!filled && listener_.InterstitialLoadFailed) listener_.InterstitialLoadFailed(unit, 204);
    } else {
      if (filled && listener_.RewardedLoaded) listener_.RewardedLoaded(unit);
      if (!filled && listener_.RewardedLoadFailed) listener_.RewardedLoadFailed(unit, 204);
    }
  }, true);
}

void DesktopAdNetwork::LoadInterstitial(const std::string& unit) {
  interstitial_.Unit = unit;
  StartLoad(interstitial_, true);
}

bool DesktopAdNetwork::IsInterstitialReady(const std::string& unit) const {
  return initialized_ && interstitial_.Ready && unit == interstitial_.Unit;
}

void DesktopAdNetwork::ShowInterstitial(const std::string& unit) {
  if (!IsInterstitialReady(unit) || interstitialShown_ || videoShown_) return;
  interstitial_.Ready = false;
  if (settings_.DisplayFails) {
    showTimer_ = TimerManager::Default().Timer(0.f, [this, unit] {
      if (listener_.InterstitialDisplayFailed) listener_.InterstitialDisplayFailed(unit, -23);
    }, true);
    return;
  }
  interstitialShown_ = true;
  shownSeconds_ = 0;
  tick_ = TimerManager::Default().Interval(0.1f, [this] { shownSeconds_ += 0.1f; }, true);
  const float length = settings_.ClosedEarly ? settings_.InterstitialSeconds * 0.5f : settings_.InterstitialSeconds;
  showTimer_ = TimerManager::Default().Timer(length, [this] { EndShown(false); }, true);
}

void DesktopAdNetwork::LoadRewarded(const std::string& unit) {
  rewarded_.Unit = unit;
  StartLoad(rewarded_, false);
}

bool DesktopAdNetwork::IsRewardedReady(const std::string& unit) const {
  return initialized_ && rewarded_.Ready && unit == rewarded_.Unit;
}

void DesktopAdNetwork::ShowRewarded(const std::string& unit) {
  if (!IsRewardedReady(unit) || interstitialShown_ || videoShown_) return;
  rewarded_.Ready = false;
  if (settings_.DisplayFails) {
    showTimer_ = TimerManager::Default().Timer(0.f, [this, unit] {
      if (listener_.RewardedDisplayFailed) listener_.RewardedDisplayFailed(unit, -23);
    }, true);
    return;
  }
  videoShown_ = true;
  shownSeconds_ = 0;
  if (listener_.RewardedDisplayed) listener_.RewardedDisplayed(unit);
  tick_ = TimerManager::Default().Interval(0.1f, [this] { shownSeconds_ += 0.1f; }, true);
  const bool early = settings_.ClosedEarly;
  const float length = early ? settings_.VideoSeconds * 0.5f : settings_.VideoSeconds;
  showTimer_ = TimerManager::Default().Timer(length, [this, early] { EndShown(!early); }, true);
}

void DesktopAdNetwork::CloseShownAdvert() {
  if (!interstitialShown_ && !videoShown_) return;
  // The player may close a video only after it ran; closing it earlier forfeits the reward.
  const bool rewarded = videoShown_ && shownSeconds_ >= settings_.VideoSeconds;
  EndShown(rewarded);
}

void DesktopAdNetwork::EndShown(bool rewarded) {
  showTimer_.Dispose();
  tick_.Dispose();
  if (interstitialShown_) {
    interstitialShown_ = false;
    if (listener_.InterstitialHidden) listener_.InterstitialHidden(interstitial_.Unit);
  } else if (videoShown_) {
    videoShown_ = false;
    const std::string unit = rewarded_.Unit;
    if (rewarded && listener_.RewardReceived) listener_.RewardReceived(unit, "reward", 1);
    if (listener_.RewardedHidden) listener_.RewardedHidden(unit);
  }
}

}  // namespace af
