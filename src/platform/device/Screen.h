#pragma once
// The screen as the game sees it: the current size and a requested resolution. The window layer
// sets the size; a headless run keeps the default portrait size.
#include <glm/vec2.hpp>

namespace af {

struct Screen {
  static glm::ivec2 CurrentSize();
  static void SetCurrentSize(glm::ivec2 size);
  // Records a resolution request. On the desktop the window stays as the player sized it; the
  // request is kept for the renderer and the tests.
  static void SetResolution(int width, int height, bool fullScreen);
  static glm::ivec2 RequestedResolution();
  static bool RequestedFullScreen();
  static int ResolutionRequests();
  static void Reset();
};

}  // namespace af
