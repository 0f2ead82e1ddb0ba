#pragma once
// The easing curves tweens use, looked up in one table. Each maps progress 0..1 to eased
// progress, starting at 0 and ending at 1; Back and Elastic overshoot in between.
#include <array>

namespace af {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Progress outside 0..1 is clamped first.
float Evaluate(Ease ease, float t);
const char* EaseName(Ease ease);

}  // namespace af
