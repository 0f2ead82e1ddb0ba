#pragma once
// Lays a UTF-8 string out in a rectangle: glyph lookup with the font fall back, kerning, line
// breaks at spaces and between CJK characters (and inside a word too long for a line), alignment,
// line spacing and the shrink of BestFit. Works in canvas units from FreeType alone, so it runs
// headless; only drawing needs the atlas bitmaps.
#include <string>
#include <vector>

#include "platform/core/Types.h"

namespace af {

struct TextLayoutParams {
  std::string text;
  std::string font = "LatinBold";
  float fontSize = 48.f;
  Vector2 box{0, 0};  // width and height of the rectangle
  // 0..2 for left, centre, right and for upper, middle, lower.
  int alignX = 1;
  int alignY = 1;
  bool wrap = true;
  bool bestFit = false;
  float minFontSize = 12.f;
  float lineSpacing = 1.f;
  friend bool operator==(const TextLayoutParams&, const TextLayoutParams&) = default;
};

struct LaidGlyph {
  int face = -1;
  unsigned index = 0;
  Vector2 pen{0, 0};  // pen position on the baseline, from the box's lower-left corner, y up
};

struct TextLayoutResult {
  float fontSize = 0.f;  // the size used (smaller than asked after a BestFit shrink)
  std::vector<LaidGlyph> glyphs;
  std::vector<float> lineWidths;
  Vector2 size{0, 0};  // widest line and the height of all lines
};

TextLayoutResult LayoutText(const TextLayoutParams& params);

}  // namespace af
