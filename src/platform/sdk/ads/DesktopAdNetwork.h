#pragma once
// A scriptable ad network for the desktop and the tests: adverts load after a delay, fill or fail,
// show for a set time and complete, are closed early or fail to display, all as settings. What is
// on screen (banner, interstitial card, video card with its countdown, the debugger) is readable
// for drawing.
#include <string>
#include <vector>

#include "platform/core/Disposable.h"
#include "platform/sdk/ads/IAdNetwork.h"

namespace af {

struct DesktopAdSettings {
  float StartDelay = 0.5f;          // seconds until "started"
  float LoadDelay = 1.0f;           // seconds until a load answers
  bool Fill = true;                 // a load succeeds
  bool DisplayFails = false;        // a ready advert fails to display
  float InterstitialSeconds = 5.f;  // the card's close button appears after this
  float VideoSeconds = 15.f;        // the video's length
  // How a shown advert ends without a player: completes (video rewarded), or is closed early.
  bool ClosedEarly = false;
};

// One line of the debugger: an ad format, its unit id and where its advert stands.
struct AdUnitStatus {
  std::string Format;  // "Banner", "Interstitial", "Rewarded"
  std::string Unit;
  std::string
      State;  // "not created", "hidden", "shown", "not loaded", "loading", "ready", "no fill", "showing"
};

class DesktopAdNetwork : public IAdNetwork {
 public:
  explicit DesktopAdNetwork(DesktopAdSettings settings = {}) : settings_(settings) {}
  DesktopAdSettings& Settings() { return settings_; }

  void SetListener(AdNetworkListener listener) override { listener_ = std::move(listener); }
  void SetSdkKey(const std::string& key) override { sdkKey_ = key; }
  void Initialize() override;
  bool IsInitialized() const override { return initialized_; }
  void SetHasUserConsent(bool consent) override { consent_ = consent; }
  void SetIsAgeRestrictedUser(bool restricted) override { ageRestricted_ = restricted; }
  void CreateBanner(const std::string& unit) override { bannerUnit_ = unit; }
  void ShowBanner(const std::string& unit) override;
  void HideBanner(const std::string& unit) override;
  void LoadInterstitial(const std::string& unit) override;
  bool IsInterstitialReady(const std::string& unit) const override;
  void ShowInterstitial(const std::string& unit) override;
  void LoadRewarded(const std::string& unit) override;
  bool IsRewardedReady(const std::string& unit) const override;
  void ShowRewarded(const std::string& unit) override;
  void ShowMediationDebugger() override { debuggerShown_ = true; }

  // With a player at the screen (a windowed run that draws the cards), an interstitial stays after
  // its countdown until the player closes it, and the scripted early close does not apply. Without
  // one (headless runs) an interstitial ends by itself when its countdown is over.
  void SetWaitsForPlayer(bool on) { waitsForPlayer_ = on; }
  bool WaitsForPlayer() const { return waitsForPlayer_; }

  // What the player sees and does (the cards' buttons).
  bool IsBannerShown() const { return bannerShown_; }
  bool IsInterstitialShown() const { return interstitialShown_; }
  bool IsVideoShown() const { return videoShown_; }
  float ShownSeconds() const { return static_cast<float>(shownTicks_) * kTick; }
  // The shown interstitial's countdown is over: its close button is offered.
  bool IsInterstitialClosable() const { return interstitialShown_ && countdownOver_; }
  // Seconds left of the shown advert's countdown (to the close button, or to the reward); 0 when
  // nothing is shown or the countdown is over.
  float CountdownRemaining() const;
  void CloseShownAdvert();  // the player's close: an interstitial ends, a video ends unrewarded
  bool IsDebuggerShown() const { return debuggerShown_; }
  void CloseMediationDebugger() { debuggerShown_ = false; }
  // The banner, the interstitial and the rewarded video, in that order.
  std::vector<AdUnitStatus> AdUnits() const;
  const std::string& SdkKey() const { return sdkKey_; }
  bool HasUserConsent() const { return consent_; }
  int LoadsRequested() const { return loads_; }

 private:
  static constexpr float kTick = 0.1f;
  struct Slot {
    std::string Unit;
    bool Loading = false;
    bool Ready = false;
    bool Failed = false;  // the last load answered without an advert
    Disposable Timer;
  };
  static std::string SlotState(const Slot& slot, bool shown);
  void StartLoad(Slot& slot, bool interstitial);
  void EndShown(bool rewarded);

  DesktopAdSettings settings_;
  AdNetworkListener listener_;
  std::string sdkKey_, bannerUnit_;
  bool initialized_ = false, consent_ = false, ageRestricted_ = false;
  bool bannerShown_ = false, interstitialShown_ = false, videoShown_ = false;
  bool waitsForPlayer_ = false, countdownOver_ = false, debuggerShown_ = false;
  // Whole ticks, so that the time shown counts in exact tenths however long the advert runs.
  int shownTicks_ = 0;
  int loads_ = 0;
  Slot interstitial_, rewarded_;
  Disposable startTimer_, showTimer_, tick_, displayFailTimer_;
};

}  // namespace af
