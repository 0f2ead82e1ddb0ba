#pragma once
// The HUD's reward-exchange button: a rewarded video starts (or extends) a stretch of time in which
// every exchange pays a multiple, and a countdown panel slides out while it runs.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Tween.h"
#include "platform/core/Types.h"

namespace af {

class Button;
class RectTransform;
class Text;

class RewardExchange : public Component {
 public:
  // Where the countdown panel sits while shown and while hidden.
  static constexpr Vector2 kCountDownShown{-40.f, -26.f};
  static constexpr Vector2 kCountDownHidden{45.f, -26.f};
  static constexpr float kSlideTime = 0.25f;

  Ref<Button> _rewardBtn;
  Ref<Text> _rewardUpText;
  Ref<Text> _rewardDownText;
  Ref<Text> _countDownText;
  Ref<RectTransform> _countDonwTimer;
  bool _isShowCountDown = false;
  float _firstTime = 0.f;
  float _continueTime = 0.f;

  // The button, its texts and the countdown panel, for a button built in code.
  void SetWidgets(Button* rewardBtn, Text* rewardUpText, Text* rewardDownText, Text* countDownText,
                  RectTransform* countDownTimer);
  // Called by the HUD's Init.
  void Init();
  // A video succeeded: start or extend the reward exchange by `seconds`.
  void SetRewardAction(int32_t seconds);
  // The button's success handler, as the rewarded video calls it.
  void OnRewardVideoSuccess();

  // Whole minutes, ":", then two digits of seconds (90 -> "1:30").
  static std::string CountDownText(int32_t seconds);
  // A float as its shortest text ("50", "2.5").
  static std::string NumberText(float value);

 private:
  void OnRewardExchangeTime(int32_t seconds);
  void SetCountDown(int32_t seconds);
  void SetDownText(bool running);
  void Slide(Vector2 to);

  Tween _slide;
};

}  // namespace af
