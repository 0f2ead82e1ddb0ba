#pragma once
// The frame's input: pointer events (mouse or touch, in window pixels with the origin at the top
// left) and the held keys. The window layer fills it each frame; tests push scripted events.
#include <vector>

#include "platform/core/Types.h"

namespace af {

struct PointerEvent {
  enum class Type { Down, Move, Up };
  Type type = Type::Down;
  int id = 0;  // 0 for the mouse, the finger index for touches
  Vector2 position{0, 0};
};

enum class Key { Up, Down, Left, Right, Back, Confirm };

struct Input {
  // Clears the events of the last frame; the held keys and pointers stay.
  static void BeginFrame();
  static void PushPointer(const PointerEvent& e);
  static const std::vector<PointerEvent>& PointerEvents();
  // Whether pointer `id` is down, and where it is.
  static bool IsPointerDown(int id = 0);
  static Vector2 PointerPosition(int id = 0);
  static void SetKey(Key key, bool down);
  static bool GetKey(Key key);
  // The direction the arrow keys or WASD give: x right, y up, each -1..1, diagonals normalised.
  static Vector2 KeyboardAxis();
  static void Reset();
};

}  // namespace af
