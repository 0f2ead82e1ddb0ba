#pragma once
// Rumbles every connected game controller: the desktop's haptic pulse.
#include <cstdint>

namespace af {

struct ControllerRumble {
  // Opens the controllers connected now; returns how many can rumble. Safe without a device.
  static int OpenControllers();
  // A pulse of the given strength (0..1) and length on every open controller.
  static void Pulse(float strength, uint32_t milliseconds);
  static void CloseControllers();
};

}  // namespace af
