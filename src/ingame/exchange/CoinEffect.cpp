/*
 * Turns an amount into a coloured label and lifts the object; both Init overloads go through
 * SetText, which ends by starting the rise.
 */
#include "ingame/exchange/CoinEffect.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/TweenShortcuts.h"
#include "platform/ui/Text.h"

namespace af {

void CoinEffect::Init() {
  SetText("+$" + std::to_string(Random::Default().Range(1, 49)), Color(1.f, 1.f, 1.f, 1.f));
}

void CoinEffect::Init(int32_t coin) {
  SetText("GET +$" + std::to_string(coin), kBonusColor);
}

void CoinEffect::SetText(std::string value, const Color& color) {
  _textValue = std::move(value);
  _textColor = color;
  if (Text* text = _text.Get()) {
    text->Value = _textValue;
    text->TintColor = color;
  }
  Rise();
}

void CoinEffect::Rise() {
  // A reused object may still carry an unfinished rise, whose completion would switch off the new
  // showing too early.
  _rise.Kill();
  Transform& t = GetTransform();
  Ref<GameObject> self(&GetGameObject());
  _rise = DOMoveY(t, t.Position().y + kRiseHeight, kRiseTime).OnComplete([self] {
    if (GameObject* obj = self.Get()) obj->SetActive(false);
  });
}

}  // namespace af
