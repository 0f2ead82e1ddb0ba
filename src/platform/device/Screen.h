#pragma once
// The screen as the game sees it: the current size, the safe area, the orientation and a requested
// resolution. The window layer sets the size; a headless run keeps the default portrait size.
#include <glm/vec2.hpp>

namespace af {

// A rectangle of screen pixels measured from the lower-left corner (y up), as canvas anchors are.
struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
  friend constexpr bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

enum class ScreenOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

struct Screen {
  static glm::ivec2 CurrentSize();
  static void SetCurrentSize(glm::ivec2 size);
  // The part of the screen not covered by notches and system bars. Until one is set it is the whole
  // screen, and it follows the size.
  static ScreenRect SafeArea();
  static void SetSafeArea(const ScreenRect& area);
  static void ClearSafeArea();
  // What the device reports; a desktop window reports Unknown.
  static ScreenOrientation Orientation();
  static void SetOrientation(ScreenOrientation orientation);
  // Records a resolution request. On the desktop the window stays as the player sized it; the
  // request is kept for the renderer and the tests.
  static void SetResolution(int width, int height, bool fullScreen);
  static glm::ivec2 RequestedResolution();
  static bool RequestedFullScreen();
  static int ResolutionRequests();
  static void Reset();
};

}  // namespace af
