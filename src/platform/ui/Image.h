#pragma once
// A filled rectangle: flat, rounded (nine-slice style corners of CornerRadius canvas units, with an
// optional outline), a circle, or a sprite from a PNG resource ("Sprites/UI/coin"). FillAmount cuts
// a horizontal fill from the left (bars).
#include <string>

#include "platform/ui/Graphic.h"

namespace af {

class Image : public Graphic {
 public:
  enum class Shape { Rect, Rounded, Circle };
  Shape ImageShape = Shape::Rect;
  float CornerRadius = 0.f;
  float OutlineWidth = 0.f;
  Color OutlineColor{0, 0, 0, 1};
  // Resource path of a sprite, without extension; empty for a plain shape.
  std::string Sprite;
  // Horizontal fill from the left, clamped to [0, 1].
  float FillAmount = 1.f;
  bool PreserveAspect = false;
};

}  // namespace af
