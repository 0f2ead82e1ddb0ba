#pragma once
// Fades and locks a whole subtree: its alpha multiplies every graphic below, and when it is not
// interactable (or does not block raycasts) the widgets below take no pointer input.
#include "platform/core/Component.h"

namespace af {

class CanvasGroup : public Component {
 public:
  float Alpha = 1.f;
  bool Interactable = true;
  bool BlocksRaycasts = true;
};

}  // namespace af
