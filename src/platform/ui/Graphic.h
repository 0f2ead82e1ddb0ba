#pragma once
// Something a canvas draws: a colour, whether it takes pointer hits, and the effective alpha of
// the CanvasGroups above it.
#include "platform/core/Component.h"
#include "platform/core/Types.h"

namespace af {

class RectTransform;

class Graphic : public Component {
 public:
  Color TintColor{1, 1, 1, 1};
  // Pointer presses on this graphic stop at it (and go to the nearest Selectable above it).
  bool RaycastTarget = true;
  // Multiplies TintColor when drawn: the pressed, normal and disabled tint a Selectable sets, kept
  // apart so that the graphic's own colour survives the states.
  Color StateTint{1, 1, 1, 1};

  RectTransform* Rect() const;
  // TintColor's (and StateTint's) alpha times the alpha of every CanvasGroup above.
  float EffectiveAlpha() const;
};

}  // namespace af
