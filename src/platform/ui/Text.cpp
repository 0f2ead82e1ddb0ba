/*
 * Passes the label's fields to LayoutText and keeps the last result. Layout serves that one-entry
 * cache, while PreferredSize measures afresh and leaves it alone.
 */
#include "platform/ui/Text.h"

namespace af {

TextLayoutParams Text::Params(Vector2 box) const {
  TextLayoutParams p;
  p.text = Value;
  p.font = Font;
  p.fontSize = FontSize;
  p.box = box;
  // Relies on the order of Align, rows of three: MiddleRight is 5, giving alignX 2 and alignY 1.
  const int a = static_cast<int>(Alignment);
  p.alignX = a % 3;
  p.alignY = a / 3;
  p.wrap = Wrap;
  p.bestFit = BestFit;
  p.minFontSize = MinFontSize;
  p.lineSpacing = LineSpacing;
  return p;
}

const TextLayoutResult& Text::Layout(Vector2 box) const {
  TextLayoutParams p = Params(box);
  // A call with changed parameters overwrites the result that earlier references point to.
  if (!hasCache_ || !(p == cachedParams_)) {
    cached_ = LayoutText(p);
    cachedParams_ = std::move(p);
    hasCache_ = true;
  }
  return cached_;
}

Vector2 Text::PreferredSize(float maxWidth) const {
  TextLayoutParams p = Params({maxWidth > 0 ? maxWidth : 0.f, 0.f});
  p.wrap = maxWidth > 0;
  p.bestFit = false;
  p.alignX = 0;
  p.alignY = 0;
  return LayoutText(p).size;
}

}  // namespace af
