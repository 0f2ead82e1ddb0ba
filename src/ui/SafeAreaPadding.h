#pragma once
// Fits a canvas panel to the screen's safe area (clear of notches and system bars), refitting when
// the device's orientation changes. A device that reports no orientation is refitted every frame,
// so a resized desktop window is followed too.
#include <optional>

#include "platform/core/Component.h"
#include "platform/device/Screen.h"

namespace af {

class SafeAreaPadding : public Component {
 public:
  // Fits the panel now, whatever the orientation.
  void Apply();

 protected:
  void Update() override;

 private:
  std::optional<ScreenOrientation> _postOrientation;
};

}  // namespace af
