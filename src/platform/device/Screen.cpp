/*
 * Keeps one process-wide set of screen values that the static methods store and hand back
 * unchanged; only the safe area has a computed fallback. Requested resolution and current size are
 * separate, so a request alone never changes what CurrentSize returns.
 */
#include "platform/device/Screen.h"

#include <optional>

namespace af {

namespace {
glm::ivec2 g_size{540, 960};
glm::ivec2 g_requested{0, 0};
bool g_fullScreen = false;
int g_requests = 0;
std::optional<ScreenRect> g_safeArea;
ScreenOrientation g_orientation = ScreenOrientation::Unknown;
}  // namespace

glm::ivec2 Screen::CurrentSize() {
  return g_size;
}
void Screen::SetCurrentSize(glm::ivec2 size) {
  g_size = size;
}

ScreenRect Screen::SafeArea() {
  // With no area set, a size of 540 by 960 gives 0, 0, 540, 960 and a later resize changes the
  // answer; a set area stays as given.
  if (g_safeArea) return *g_safeArea;
  return {0, 0, static_cast<float>(g_size.x), static_cast<float>(g_size.y)};
}
void Screen::SetSafeArea(const ScreenRect& area) {
  g_safeArea = area;
}
void Screen::ClearSafeArea() {
  g_safeArea.reset();
}

ScreenOrientation Screen::Orientation() {
  return g_orientation;
}
void Screen::SetOrientation(ScreenOrientation orientation) {
  g_orientation = orientation;
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
  g_requested = {width, height};
  g_fullScreen = fullScreen;
  ++g_requests;
}
glm::ivec2 Screen::RequestedResolution() {
  return g_requested;
}
bool Screen::RequestedFullScreen() {
  return g_fullScreen;
}
int Screen::ResolutionRequests() {
  return g_requests;
}
void Screen::Reset() {
  g_size = {540, 960};
  g_requested = {0, 0};
  g_fullScreen = false;
  g_requests = 0;
  g_safeArea.reset();
  g_orientation = ScreenOrientation::Unknown;
}

}  // namespace af
