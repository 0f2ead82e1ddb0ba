#include "platform/input/SdlEvents.h"

#include <SDL.h>

#include <map>

#if defined(__EMSCRIPTEN__)
#include <emscripten/html5.h>
#endif

#include "platform/core/Application.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"

namespace af {

namespace {
std::function<void(bool)> g_onPause;
// Touches get small ids from 1 up (0 is the mouse), reused once their finger lifts.
std::map<SDL_FingerID, int> g_fingers;

int FingerIndex(SDL_FingerID finger, bool allocate) {
  if (auto it = g_fingers.find(finger); it != g_fingers.end()) return it->second;
  if (!allocate) return -1;
  int id = 1;
  for (;;) {
    bool taken = false;
    for (const auto& entry : g_fingers) taken = taken || entry.second == id;
    if (!taken) break;
    ++id;
  }
  g_fingers[finger] = id;
  return id;
}

// Mouse coordinates come in window points; the canvas works in drawable pixels, which differ on
// high-density displays.
Vector2 MouseToPixels(Uint32 windowId, int x, int y) {
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  if (!window) return {static_cast<float>(x), static_cast<float>(y)};
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  const glm::ivec2 size = Screen::CurrentSize();
  if (ww <= 0 || wh <= 0) return {static_cast<float>(x), static_cast<float>(y)};
  return {x * static_cast<float>(size.x) / ww, y * static_cast<float>(size.y) / wh};
}

// Fingers come as fractions of the window.
Vector2 FingerToPixels(float x, float y) {
  const glm::ivec2 size = Screen::CurrentSize();
  return {x * static_cast<float>(size.x), y * static_cast<float>(size.y)};
}

void KeyEvent(SDL_Keycode key, bool down) {
  switch (key) {
    case SDLK_UP:
    case SDLK_w:
      Input::SetKey(Key::Up, down);
      break;
    case SDLK_DOWN:
    case SDLK_s:
      Input::SetKey(Key::Down, down);
      break;
    case SDLK_LEFT:
    case SDLK_a:
      Input::SetKey(Key::Left, down);
      break;
    case SDLK_RIGHT:
    case SDLK_d:
      Input::SetKey(Key::Right, down);
      break;
    case SDLK_RETURN:
    case SDLK_SPACE:
      Input::SetKey(Key::Confirm, down);
      break;
    case SDLK_AC_BACK:
    case SDLK_BACKSPACE:
      Input::SetKey(Key::Back, down);
      break;
    default:
      break;
  }
}

void ReleaseEverything() {
  for (Key k : {Key::Up, Key::Down, Key::Left, Key::Right, Key::Back, Key::Confirm}) Input::SetKey(k, false);
  if (Input::IsPointerDown(0)) Input::PushPointer({PointerEvent::Type::Up, 0, Input::PointerPosition(0)});
  for (const auto& entry : g_fingers)
    if (Input::IsPointerDown(entry.second))
      Input::PushPointer({PointerEvent::Type::Up, entry.second, Input::PointerPosition(entry.second)});
  g_fingers.clear();
}
}  // namespace

#if defined(__EMSCRIPTEN__)
// A page goes to the background when it is hidden (another tab, the phone's home screen, and on its
// way out when closed or reloaded), and no frame runs while it is: the pause is handled inside the
// browser's event itself, so what the game saves then is written before the page stops.
EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  if (event->hidden) ReleaseEverything();
  if (g_onPause) g_onPause(event->hidden != 0);
  return EM_FALSE;
}
#endif

void SdlEvents::SetPauseHandler(std::function<void(bool)> onPause) {
  g_onPause = std::move(onPause);
#if defined(__EMSCRIPTEN__)
  static const bool listening = emscripten_set_visibilitychange_callback(
                                    nullptr, EM_FALSE, &OnVisibilityChange) == EMSCRIPTEN_RESULT_SUCCESS;
  (void)listening;
#endif
}

void SdlEvents::Poll() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
#if !defined(__EMSCRIPTEN__)
      // A page is closed by its browser: neither its closing nor Escape ends the game's loop there.
      case SDL_QUIT:
        Application::Quit();
        break;
#endif
      case SDL_WINDOWEVENT:
        // Keys and presses held when the window goes away never see their release.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
          ReleaseEverything();
        if (!g_onPause) break;
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) g_onPause(true);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) g_onPause(false);
        break;
      case SDL_KEYDOWN:
#if !defined(__EMSCRIPTEN__)
        if (e.key.keysym.sym == SDLK_ESCAPE) Application::Quit();
#endif
        if (!e.key.repeat) {
          KeyEvent(e.key.keysym.sym, true);
          // SDL's key codes of printable keys are their characters, as the key codes here are.
          Input::PushKeyDown(static_cast<int>(e.key.keysym.sym));
        } else if (e.key.keysym.sym == SDLK_BACKSPACE) {
          // A held backspace keeps deleting, as text fields do everywhere.
          Input::PushKeyDown(KeyCode::Backspace);
        }
        break;
      case SDL_TEXTINPUT:
        Input::PushText(e.text.text);
        break;
      case SDL_MOUSEWHEEL: {
        const float steps = e.wheel.preciseY != 0.f ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
        Input::PushWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -steps : steps);
        break;
      }
      case SDL_KEYUP:
        KeyEvent(e.key.keysym.sym, false);
        break;
      // Touches also arrive as synthesised mouse events; those are dropped so a finger counts once.
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        Input::PushPointer({e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Down : PointerEvent::Type::Up,
                            0, MouseToPixels(e.button.windowID, e.button.x, e.button.y)});
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        Input::PushPointer(
            {PointerEvent::Type::Move, 0, MouseToPixels(e.motion.windowID, e.motion.x, e.motion.y)});
        break;
      case SDL_FINGERDOWN: {
        const int id = FingerIndex(e.tfinger.fingerId, true);
        Input::PushPointer({PointerEvent::Type::Down, id, FingerToPixels(e.tfinger.x, e.tfinger.y)});
        break;
      }
      case SDL_FINGERMOTION: {
        const int id = FingerIndex(e.tfinger.fingerId, false);
        if (id >= 0)
          Input::PushPointer({PointerEvent::Type::Move, id, FingerToPixels(e.tfinger.x, e.tfinger.y)});
        break;
      }
      case SDL_FINGERUP: {
        const int id = FingerIndex(e.tfinger.fingerId, false);
        if (id < 0) break;
        Input::PushPointer({PointerEvent::Type::Up, id, FingerToPixels(e.tfinger.x, e.tfinger.y)});
        g_fingers.erase(e.tfinger.fingerId);
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace af
