/*
 * Gathers pointer, key, text and wheel input in one shared state that the rest of the program
 * polls. BeginFrame empties what belongs to a single frame, so it must run before that frame's
 * input is pushed; pointers and held keys carry over. Input is kept in the order it was pushed,
 * but PushPointer may drop an event or add one to keep presses paired.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace af {

namespace {

struct PointerState {
  bool down = false;
  Vector2 position{0, 0};
};

struct InputState {
  std::vector<PointerEvent> events;
  std::map<int, PointerState> pointers;
  std::array<bool, 6> keys{};
  std::vector<int> keysDown;
  std::string text;
  float wheel = 0.f;
};

InputState& State() {
  static InputState state;
  return state;
}

}  // namespace

void Input::BeginFrame() {
  auto& s = State();
  s.events.clear();
  s.keysDown.clear();
  s.text.clear();
  s.wheel = 0.f;
}

void Input::PushPointer(const PointerEvent& e) {
  auto& s = State();
  PointerState& p = s.pointers[e.id];
  // An up without a down (the press began outside the window) and a second down without an up
  // (a lost release) are repaired here, so the event system always sees down, moves, up.
  if (e.type == PointerEvent::Type::Up && !p.down) {
    p.position = e.position;
    return;
  }
  if (e.type == PointerEvent::Type::Down && p.down)
    s.events.push_back({PointerEvent::Type::Up, e.id, p.position});
  // With the pointer down at 10, 10, a new down at 50, 50 has just queued an up at 10, 10, so the
  // old position may be overwritten only after that.
  p.position = e.position;
  // An up clears the state, a down sets it and any other type leaves it as it was.
  p.down = e.type != PointerEvent::Type::Up && (e.type == PointerEvent::Type::Down || p.down);
  s.events.push_back(e);
}

const std::vector<PointerEvent>& Input::PointerEvents() {
  return State().events;
}

bool Input::IsPointerDown(int id) {
  auto& pointers = State().pointers;
  auto it = pointers.find(id);
  return it != pointers.end() && it->second.down;
}

Vector2 Input::PointerPosition(int id) {
  auto& pointers = State().pointers;
  auto it = pointers.find(id);
  return it == pointers.end() ? Vector2{0, 0} : it->second.position;
}

void Input::SetKey(Key key, bool down) {
  State().keys[static_cast<size_t>(key)] = down;
}

bool Input::GetKey(Key key) {
  return State().keys[static_cast<size_t>(key)];
}

Vector2 Input::KeyboardAxis() {
  Vector2 axis{0, 0};
  if (GetKey(Key::Right)) axis.x += 1;
  if (GetKey(Key::Left)) axis.x -= 1;
  if (GetKey(Key::Up)) axis.y += 1;
  if (GetKey(Key::Down)) axis.y -= 1;
  const float length = std::sqrt(axis.x * axis.x + axis.y * axis.y);
  // Up and Right give 1, 1 with length 1.414, scaled to about 0.707 each so that diagonals are no
  // faster; opposite keys cancel to zero, which is not divided.
  return length > 1.f ? axis / length : axis;
}

void Input::PushKeyDown(int keyCode) {
  State().keysDown.push_back(keyCode);
}

const std::vector<int>& Input::KeysDown() {
  return State().keysDown;
}

bool Input::AnyKeyDown() {
  return !State().keysDown.empty();
}

bool Input::GetKeyDown(int keyCode) {
  const auto& down = State().keysDown;
  return std::find(down.begin(), down.end(), keyCode) != down.end();
}

void Input::PushText(std::string_view utf8) {
  State().text.append(utf8);
}

const std::string& Input::TypedText() {
  return State().text;
}

// Several events in one frame add up: 1 and then -1 leave 0.
void Input::PushWheel(float steps) {
  State().wheel += steps;
}

float Input::WheelDelta() {
  return State().wheel;
}

void Input::Reset() {
  State() = InputState{};
}

}  // namespace af
