#pragma once
// Drains the window system's events once per frame into Input (pointers, keys, typed text, the
// wheel), and handles quitting, resizing, and the app going to the background and back.
#include <functional>

namespace af {

struct SdlEvents {
  // Called with true when the window is minimised or loses focus, false when it comes back.
  static void SetPauseHandler(std::function<void(bool paused)> onPause);
  static void Poll();
};

}  // namespace af
