#pragma once
// The tap filter of the settings and consent popups: the first tap of a control passes, and the taps
// that follow within Seconds of it are dropped, so a quick double tap opens a page or a mail once.
// Real (unscaled) time is used, so a paused game still takes taps.
#include <functional>
#include <optional>

#include "platform/core/Disposable.h"

namespace af {

class Button;

class InputInterval {
 public:
  static constexpr float kDefaultSeconds = 0.5f;
  explicit InputInterval(float seconds = kDefaultSeconds) : Seconds(seconds) {}

  float Seconds;

  // Whether a tap at `now` (seconds of real time) passes; a passed tap starts a new window.
  bool Pass(double now);
  // The same at the current frame's real time.
  bool Pass();

  // Subscribes `action` to the taps of `button` through a filter of its own. Null buttons are skipped.
  static Disposable OnClick(Button* button, float seconds, std::function<void()> action);

 private:
  std::optional<double> lastPass_;
};

}  // namespace af
