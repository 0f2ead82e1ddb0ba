/*
 * Keeps a list of open SDL game controllers, filled by OpenControllers and used by Pulse, which
 * does nothing while the list is empty.
 */
#include "platform/input/ControllerRumble.h"

#include <SDL.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/core/SdlInitLock.h"

namespace af {

namespace {
std::vector<SDL_GameController*> g_controllers;
bool g_initialised = false;
}  // namespace

int ControllerRumble::OpenControllers() {
  if (!g_initialised) {
    std::lock_guard lock(SdlInitLock());
    // On failure the flag stays false, so the next call tries again.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return 0;
    g_initialised = true;
  }
  // Old handles are closed first, so a repeated call does not list them twice.
  CloseControllers();
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i))
      if (SDL_GameController* c = SDL_GameControllerOpen(i)) g_controllers.push_back(c);
  return static_cast<int>(g_controllers.size());
}

void ControllerRumble::Pulse(float strength, uint32_t milliseconds) {
  // Clamping keeps the product within 16 bits: 0.5 gives 32767, and 2 gives 65535.
  const auto level = static_cast<Uint16>(std::clamp(strength, 0.f, 1.f) * 0xFFFF);
  for (auto* c : g_controllers) SDL_GameControllerRumble(c, level, level, milliseconds);
}

void ControllerRumble::CloseControllers() {
  for (auto* c : g_controllers) SDL_GameControllerClose(c);
  g_controllers.clear();
}

}  // namespace af
