/*
 * Finds the graphic's rectangle and works out its alpha from the hierarchy above it.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace af {

RectTransform* Graphic::Rect() const {
  return GetGameObject().GetComponent<RectTransform>();
}

float Graphic::EffectiveAlpha() const {
  float alpha = TintColor.a * StateTint.a;
  // Starts at the graphic's own object. An alpha of 0.5 under one group of 0.5 gives 0.25.
  for (const Transform* t = &GetTransform(); t; t = t->Parent())
    for (CanvasGroup* g : t->GetGameObject().GetComponents<CanvasGroup>())
      if (g->Enabled()) alpha *= g->Alpha;
  return alpha;
}

}  // namespace af
