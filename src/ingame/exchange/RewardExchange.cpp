/*
 * Runs the button that trades a watched video for time at another payout rate. The remaining
 * seconds live in the stage service, not here: Init subscribes to them, a successful video adds to
 * them through SetRewardAction, and reported values arrive in OnRewardExchangeTime, which updates
 * the countdown and hides the panel at zero. _isShowCountDown records whether the panel is out, so
 * extending a running stretch does not slide it again. The widgets must be bound before Init,
 * which writes their texts and subscribes to the button.
 */
#include "ingame/exchange/RewardExchange.h"

#include <charconv>

#include "base/Service.h"
#include "ingame/shared/InGameInstance.h"
#include "platform/core/GameObject.h"
#include "platform/core/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/ParameterService.h"
#include "services/StageService.h"

namespace af {

namespace {

int32_t RewardExchangeTime() {
  return Service::Stage().RewardExchangeTimeValue();
}

void SetText(const Ref<Text>& text, const std::string& value) {
  if (Text* t = text.Get()) t->Value = value;
}

// Fills the first {0} only; a pattern without one comes back unchanged.
std::string Replace(std::string pattern, const std::string& value) {
  const auto at = pattern.find("{0}");
  if (at != std::string::npos) pattern.replace(at, 3, value);
  return pattern;
}

}  // namespace

// Negative input counts as 0. For 65 the parts are 1 and 5, and the padding makes it "1:05".
std::string RewardExchange::CountDownText(int32_t seconds) {
  if (seconds < 0) seconds = 0;
  const int32_t s = seconds % 60;
  return std::to_string(seconds / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

std::string RewardExchange::NumberText(float value) {
  char buffer[32];
  // Without a precision, to_chars writes the shortest digits that read back as the same float,
  // where std::to_string would give "2.500000".
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return "0";
  return std::string(buffer, end);
}

void RewardExchange::SetWidgets(Button* rewardBtn, Text* rewardUpText, Text* rewardDownText,
                                Text* countDownText, RectTransform* countDownTimer) {
  _rewardBtn = rewardBtn;
  _rewardUpText = rewardUpText;
  _rewardDownText = rewardDownText;
  _countDownText = countDownText;
  _countDonwTimer = countDownTimer;
}

void RewardExchange::Init() {
  _firstTime = Param("reward_exchange_first_time");
  _continueTime = Param("reward_exchange_continue_time");
  // A rate of 1.5 gives (1.5 - 1) * 100 = 50, shown as "50% SELL".
  SetText(_rewardUpText,
          Replace("{0}% SELL", NumberText((Param("reward_exchange_coin_rate") - 1.f) * 100.f)));
  SetDownText(RewardExchangeTime() > 0);

  if (Button* button = _rewardBtn.Get()) {
    Ref<RewardExchange> self(this);
    Disposables().Add(button->OnClick().Subscribe([self] {
      if (!self) return;
      // The video may end after this component is gone, so its callback checks the reference
      // again.
      Service::Ad().ShowRewardVideoAd([self] {
        if (RewardExchange* r = self.Get()) r->OnRewardVideoSuccess();
      });
    }));
  }

  {
    Ref<RewardExchange> self(this);
    Disposables().Add(Service::Stage().SubscribeRewardExchangeTime(WeakLife(Life()), [self](int32_t seconds) {
      if (RewardExchange* r = self.Get()) r->OnRewardExchangeTime(seconds);
    }));
  }

  // A reward exchange outlives the scene: one still running shows its time at once.
  if (const int32_t running = RewardExchangeTime(); running > 0) {
    SetCountDown(running);
    _isShowCountDown = true;
    Slide(kCountDownShown);
  }
}

void RewardExchange::OnRewardVideoSuccess() {
  // Read before SetRewardAction starts the timer; afterwards a first purchase would look like a
  // continuation.
  const bool running = RewardExchangeTime() > 0;
  const auto kind =
      running ? GlobalAntEnum::RewardType::ContinueExchange : GlobalAntEnum::RewardType::Exchange;
  const float time = running ? _continueTime : _firstTime;
  int32_t stageOrderId = 0;
  if (InGameInstance* session = InGameInstance::I(); session && session->StageOrder)
    if (const StageOrderEntity* order = session->StageOrder()) stageOrderId = order->Id;
  Service::Analytics().SendReleaseRewardItemEvent(GlobalAntEnum::ReleaseRewardType::UI, kind, stageOrderId);
  SetRewardAction(ParameterService::ToInt32(time));
}

void RewardExchange::SetRewardAction(int32_t seconds) {
  // Time still left is kept: 60 seconds remaining and 180 granted restart the timer at 240.
  const int32_t remaining = RewardExchangeTime();
  Service::Stage().StartRewardExchangeTimer(seconds + remaining);
  if (InGameInstance* session = InGameInstance::I(); session && session->SetAdsTimer) {
    session->SetAdsTimer(0);
    if (session->SetAdsTimerDelay)
      session->SetAdsTimerDelay(Param("delay_reset_interstitial_timer_after_reward_item"));
  }
  // With the panel already out, its text is left to the next report from the stage service.
  if (!_isShowCountDown) {
    SetCountDown(seconds + remaining);
    SetDownText(true);
    _isShowCountDown = true;
    Slide(kCountDownShown);
  }
}

void RewardExchange::OnRewardExchangeTime(int32_t seconds) {
  SetCountDown(seconds);
  if (seconds > 0) return;
  _isShowCountDown = false;
  SetDownText(false);
  Slide(kCountDownHidden);
}

void RewardExchange::SetCountDown(int32_t seconds) {
  SetText(_countDownText, CountDownText(seconds));
}

// Both times are in seconds, so 90 shows as 1.5 minutes. While running, the text offers the
// extension's length, otherwise the first stretch's.
void RewardExchange::SetDownText(bool running) {
  if (running)
    SetText(_rewardDownText, Replace("Add {0} MIN", NumberText(_continueTime / 60.f)));
  else
    SetText(_rewardDownText, Replace("FOR {0} MIN", NumberText(_firstTime / 60.f)));
}

void RewardExchange::Slide(Vector2 to) {
  RectTransform* panel = _countDonwTimer.Get();
  if (!panel) return;
  // Two slides would both write the panel's position. The new one starts from wherever the panel
  // stands, so reversing midway does not jump.
  _slide.Kill();
  Ref<RectTransform> rect(panel);
  _slide = To<Vector2>([rect] { return rect ? rect->AnchoredPosition : Vector2(0.f); },
                       [rect](const Vector2& p) {
                         if (RectTransform* r = rect.Get()) r->AnchoredPosition = p;
                       },
                       to, kSlideTime)
               .SetTarget(WeakLife(panel->Life()));
}

}  // namespace af
