#pragma once
// Keeps a portrait canvas whole on screens wider than its reference (tablets, a landscape desktop
// window): when the reference's height / width exceeds the screen's, the canvas scales by its height
// instead of its width, so nothing is pushed past the top or the bottom and the widgets keep their
// size on screen. The rule is applied when the component starts and again whenever the screen's size
// changes (a desktop window can be resized either way); back on a tall screen the canvas's own match
// value returns.
#include "platform/core/Component.h"
#include "platform/core/Types.h"

namespace af {

class WideScreenResize : public Component {
 public:
  // Adjusts the canvas on this object (or the nearest above it) for the current screen.
  void Apply();

 protected:
  void Start() override { Apply(); }
  void Update() override;

 private:
  bool applied_ = false;
  float ownMatch_ = 0.f;  // the canvas's match value before the first Apply
  glm::ivec2 appliedFor_{0, 0};
};

}  // namespace af
