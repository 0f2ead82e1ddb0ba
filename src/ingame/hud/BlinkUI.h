#pragma once
// A warning that blinks: shown at full alpha and faded to nothing and back every second, endlessly,
// until it is hidden. Over the leader it warns that the food ahead is too strong.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Tween.h"

namespace af {

class CanvasGroup;

class BlinkUI : public Component {
 public:
  Ref<CanvasGroup> _canvasGroup;

  // The group whose alpha blinks, for a warning built in code.
  void SetWidgets(CanvasGroup* canvasGroup);
  void Init();
  void SetFadeUI(bool active);
  void FadeWarning();
  void HideWarning();

  bool IsBlinking() const { return _tween.IsActive(); }
  float Alpha() const;

 private:
  Tween _tween;
};

}  // namespace af
