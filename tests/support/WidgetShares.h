#pragma once
// Where a widget sits on screen, for the tests that check layouts at several window sizes: its
// rectangle as shares of its canvas, and the window sizes the parameterised tests run at.
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace af::test {

struct Window {
  int Width, Height;
  const char* Suffix;
};

// A widget's rectangle as shares of its canvas: x and y from the lower left, 0..1 inside.
inline UiRect Share(const RectTransform& rect) {
  const RectTransform* root = &rect;
  for (Transform* t = rect.GetTransform().Parent(); t; t = t->Parent())
    if (auto* r = t->GetGameObject().GetComponent<RectTransform>()) root = r;
  const UiRect canvas = root->WorldRect();
  const UiRect r = rect.WorldRect();
  return {(r.x - canvas.x) / canvas.width, (r.y - canvas.y) / canvas.height, r.width / canvas.width,
          r.height / canvas.height};
}

}  // namespace af::test
