#pragma once
// The frame's input: pointer events (mouse or touch, in window pixels with the origin at the top
// left), the held keys, the keys that went down this frame (as key codes: a printable key is its
// lower-case character, so "1" is 49 and the space bar 32), the text typed this frame and the mouse
// wheel. The window layer fills it each frame; tests push scripted events.
#include <string>
#include <string_view>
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

// Key codes of the keys without a printable character that text entry reads.
namespace KeyCode {
inline constexpr int Backspace = 8;
inline constexpr int Return = 13;
inline constexpr int Space = 32;
inline constexpr int R = 'r';
inline constexpr int M = 'm';
inline constexpr int Alpha1 = '1';
}  // namespace KeyCode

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

  // A key went down this frame (held-key repeats do not count).
  static void PushKeyDown(int keyCode);
  static const std::vector<int>& KeysDown();
  static bool AnyKeyDown();
  static bool GetKeyDown(int keyCode);
  // UTF-8 text the keyboard (or an input method) produced this frame.
  static void PushText(std::string_view utf8);
  static const std::string& TypedText();
  // Wheel steps this frame, positive away from the user (scrolls a list up).
  static void PushWheel(float steps);
  static float WheelDelta();

  static void Reset();
};

}  // namespace af
