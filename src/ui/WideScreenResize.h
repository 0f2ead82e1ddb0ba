#pragma once
// Keeps a portrait canvas whole on screens wider than its reference (tablets, a wide desktop window):
// when the reference's height / width exceeds the screen's, the canvas scales by its height instead
// of its width, so nothing is pushed past the top or the bottom.
#include "platform/core/Component.h"

namespace af {

class WideScreenResize : public Component {
 public:
  // Adjusts the canvas on this object (or the nearest above it) for the current screen.
  void Apply();

 protected:
  void Start() override { Apply(); }
};

}  // namespace af
