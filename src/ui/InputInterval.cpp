/*
 * Measures each tap against the last one that passed, not the last one made: with 0.5 seconds,
 * taps at 0, 0.3 and 0.6 pass, drop and pass.
 */
#include "ui/InputInterval.h"

#include <memory>

#include "platform/core/Time.h"
#include "platform/ui/Button.h"

namespace af {

bool InputInterval::Pass(double now) {
  if (lastPass_ && now - *lastPass_ < Seconds) return false;
  lastPass_ = now;
  return true;
}

bool InputInterval::Pass() {
  return Pass(Time::UnscaledTime());
}

Disposable InputInterval::OnClick(Button* button, float seconds, std::function<void()> action) {
  if (!button || !action) return {};
  // Shared, so copies of the handler keep one window between them.
  auto filter = std::make_shared<InputInterval>(seconds);
  return button->OnClick().Subscribe([filter, action = std::move(action)] {
    if (filter->Pass()) action();
  });
}

}  // namespace af
