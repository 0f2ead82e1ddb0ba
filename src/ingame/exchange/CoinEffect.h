#pragma once
// One coin amount floating up over the leader after a payout: a pooled effect that rises for a
// second and then deactivates itself, which gives it back to the pool.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Tween.h"
#include "platform/core/Types.h"

namespace af {

class Text;

class CoinEffect : public Component {
 public:
  static constexpr float kRiseHeight = 3.f;
  static constexpr float kRiseTime = 1.f;
  static constexpr Color kBonusColor{0.878f, 0.f, 1.f, 1.f};

  // The label, when the effect has one on a canvas; the text itself is kept either way.
  Ref<Text> _text;

  // A decorative amount of 1 to 49.
  void Init();
  // The reward exchange's bonus amount, in the bonus colour.
  void Init(int32_t coin);

  const std::string& TextValue() const { return _textValue; }
  const Color& TextColor() const { return _textColor; }

 private:
  void SetText(std::string value, const Color& color);
  void Rise();

  std::string _textValue;
  Color _textColor{1.f, 1.f, 1.f, 1.f};
  Tween _rise;
};

}  // namespace af
