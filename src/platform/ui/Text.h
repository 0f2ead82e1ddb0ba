#pragma once
// A text label drawn with FreeType glyphs. Font is "Latin", "LatinBold" or "Japanese" (the build's
// font files); characters the Latin fonts lack fall back to the Japanese font. Size is in canvas
// units; lines wrap at the rectangle's width when Wrap is on, and BestFit shrinks the size until
// the text fits.
#include <string>

#include "platform/core/Types.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

namespace af {

class Text : public Graphic {
 public:
  enum class Align {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
  };
  std::string Value;  // UTF-8
  std::string Font = "LatinBold";
  float FontSize = 48.f;
  Align Alignment = Align::MiddleCenter;
  bool Wrap = true;
  bool BestFit = false;
  float MinFontSize = 12.f;
  float LineSpacing = 1.f;
  // An outline around the glyphs, in canvas units (0 = none).
  float OutlineWidth = 0.f;
  Color OutlineColor{0, 0, 0, 1};

  Text() { RaycastTarget = false; }
  // The size the text takes at its font size, wrapped at `maxWidth` (<= 0: no wrapping).
  Vector2 PreferredSize(float maxWidth = 0.f) const;
  // The glyphs laid out in a box of the given size (the own rectangle's when drawn); kept until a
  // field or the box changes.
  const TextLayoutResult& Layout(Vector2 box) const;

 private:
  TextLayoutParams Params(Vector2 box) const;
  mutable TextLayoutParams cachedParams_;
  mutable TextLayoutResult cached_;
  mutable bool hasCache_ = false;
};

}  // namespace af
