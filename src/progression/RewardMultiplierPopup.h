#pragma once
// The diamond multiplier offer of a diamond progress reward: the plain amount beside the amount a
// rewarded video gives, and a bar that runs down; when it is empty the offer declines by itself.
// Each showing settles exactly once: the video's success gives the multiplied amount, and a
// refusal, a failed or closed-early video, or the bar running out gives the plain one.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Disposable.h"
#include "platform/core/Ref.h"
#include "platform/core/Tween.h"

namespace af {

class Button;
class RectTransform;
class Slider;
class Text;
class Transform;

class RewardMultiplierPopup : public Component {
 public:
  Ref<RectTransform> _window;
  Ref<Text> _title;
  Ref<Text> _rewardCountDefaultText;
  Ref<Text> _rewardCountMultiplyText;
  Ref<Slider> _progressBarSlider;
  Ref<Button> _adButton;
  Ref<Button> _noThanksButton;
  float _popupCountDownTime = 0.f;
  // The diamonds the video gives (an amount, not a factor).
  int32_t MultipliedValue = 0;

  // Builds the hidden popup under a canvas, centred, clear of the bottom banner.
  static RewardMultiplierPopup* Build(Transform& canvas);

  // Reads the title, the countdown and the multiplied amount, and shows `count` beside it.
  void Init(int32_t count);
  // Opens the offer. An earlier showing still open is settled first as declined.
  void ShowMultiplyPopup(std::function<void()> onRewarded, std::function<void()> onCanceled);

  void OnClickAd();
  void OnClickNoThanks();

  bool IsOpen() const { return open_; }
  // The bar's value, 1 when the offer opens and 0 when it declines by itself.
  float Remaining() const;
  float Scale() const;

 private:
  // One showing's two outcomes. The video's answer may come after the popup was shown again or its
  // scene left, so it settles the showing it was asked for, not whatever the popup holds then.
  struct Showing {
    std::function<void()> Rewarded;
    std::function<void()> Canceled;
    bool Settled = false;
    bool VideoPending = false;
    // Calls one of the two outcomes, once; later calls do nothing.
    void Settle(bool rewarded);
  };

  void Hide();
  void SetButtons(bool interactable);

  std::shared_ptr<Showing> showing_;
  bool open_ = false;
  Tween _countDownTween;
  Tween scale_;
  CompositeDisposable handlers_;
};

}  // namespace af
