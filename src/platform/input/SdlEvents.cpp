#include "platform/input/SdlEvents.h"

#include <SDL.h>

#include "platform/core/Application.h"

namespace af {

namespace {
std::function<void(bool)> g_onPause;
}

void SdlEvents::SetPauseHandler(std::function<void(bool)> onPause) { g_onPause = std::move(onPause); }

void SdlEvents::Poll() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        Application::Quit();
        break;
      case SDL_WINDOWEVENT:
        if (!g_onPause) break;
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) g_onPause(true);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) g_onPause(false);
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_ESCAPE) Application::Quit();
        break;
      default:
        break;
    }
  }
}

}  // namespace af
