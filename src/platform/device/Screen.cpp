#include "platform/device/Screen.h"

namespace af {

namespace {
glm::ivec2 g_size{540, 960};
glm::ivec2 g_requested{0, 0};
bool g_fullScreen = false;
int g_requests = 0;
}  // namespace

glm::ivec2 Screen::CurrentSize() { return g_size; }
void Screen::SetCurrentSize(glm::ivec2 size) { g_size = size; }
void Screen::SetResolution(int width, int height, bool fullScreen) {
  g_requested = {width, height};
  g_fullScreen = fullScreen;
  ++g_requests;
}
glm::ivec2 Screen::RequestedResolution() { return g_requested; }
bool Screen::RequestedFullScreen() { return g_fullScreen; }
int Screen::ResolutionRequests() { return g_requests; }
void Screen::Reset() {
  g_size = {540, 960};
  g_requested = {0, 0};
  g_fullScreen = false;
  g_requests = 0;
}

}  // namespace af
