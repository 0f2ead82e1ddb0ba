#pragma once
// Fades a widget with its slide: full alpha at one anchored x, none at another, in between on the
// way. The reward-exchange countdown slides only a short way out from behind its button, so it must
// also vanish to look hidden.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace af {

class CanvasGroup;
class RectTransform;

class PositionFade : public Component {
 public:
  Ref<RectTransform> _rect;
  Ref<CanvasGroup> _group;
  float ShownX = 0.f;
  float HiddenX = 1.f;

  // The widget that slides and the group whose alpha follows it, for a widget built in code.
  void SetWidgets(RectTransform* rect, CanvasGroup* group);
  void Apply();

 protected:
  void LateUpdate() override { Apply(); }
};

}  // namespace af
