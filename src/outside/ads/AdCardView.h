#pragma once
// Draws what the desktop ad network has on screen, on a canvas of its own above the popups: the
// bottom banner strip, the interstitial card with its countdown and close button, the rewarded
// video's card with its countdown and early close, and the debugger's list of ad units. Its
// buttons are the player's hands on the network.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace af {

class Button;
class DesktopAdNetwork;
class GameObject;

class AdCardView : public Component {
 public:
  // Above the popup layer's overlays, which the adverts cover.
  static constexpr int kSortOrder = 1000;
  // The banner strip's height in canvas units.
  static constexpr float kBannerHeight = 150.f;

  // A view of `network` on a new object that is kept through scene loads. The network must outlive
  // the view, or be taken away with SetNetwork(nullptr) first.
  static AdCardView* Create(DesktopAdNetwork& network);
  void SetNetwork(DesktopAdNetwork* network);

  // The parts, for tests and for the integrator's checks; each is null until the view is awake.
  // Texts are given as their values, so that this header does not name the canvas's Text.
  GameObject* Banner() const { return banner_.Get(); }
  GameObject* InterstitialCard() const { return interstitial_.Get(); }
  Button* InterstitialClose() const { return interstitialClose_.Get(); }
  GameObject* InterstitialCountdown() const { return interstitialCountdown_.Get(); }
  std::string InterstitialCountdownText() const;
  GameObject* VideoCard() const { return video_.Get(); }
  Button* VideoClose() const { return videoClose_.Get(); }
  std::string VideoCountdownText() const;
  // The share of the video played, as its progress bar shows it.
  float VideoPlayedShare() const;
  GameObject* DebugCard() const { return debug_.Get(); }
  Button* DebugClose() const { return debugClose_.Get(); }
  // The debugger's lines: the network's start, its key and consent, then one line per ad unit.
  static constexpr int kDebugLines = 6;
  std::string DebugLineText(int index) const;

  // Brings the cards in line with the network now (the view also does it every frame).
  void Refresh();

 protected:
  void Awake() override;
  // After the timers of the frame, so that an advert that ended this frame is gone from this
  // frame's picture.
  void LateUpdate() override { Refresh(); }

 private:
  void BuildBanner(GameObject& root);
  void BuildInterstitial(GameObject& root);
  void BuildVideo(GameObject& root);
  void BuildDebug(GameObject& root);
  void FitCanvas();

  DesktopAdNetwork* network_ = nullptr;
  Ref<GameObject> banner_, interstitial_, video_, debug_;
  Ref<Button> interstitialClose_, videoClose_, debugClose_;
  // Objects that carry a Text (or, for the progress, an Image).
  Ref<GameObject> interstitialCountdown_, interstitialSeconds_, videoCountdown_, videoProgress_;
  Ref<GameObject> debugLines_[kDebugLines];
};

}  // namespace af
