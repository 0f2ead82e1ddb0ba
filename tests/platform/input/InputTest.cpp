// The frame's input: pointer state survives frames, events do not, and a lost release or a
// release without a press is repaired so widgets always see down, moves, up.
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <vector>

namespace af {
namespace {

class InputState : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
};

TEST_F(InputState, EventsLastAFrameAndHeldPointersStay) {
  Input::PushPointer({PointerEvent::Type::Down, 0, {10, 20}});
  Input::PushPointer({PointerEvent::Type::Move, 0, {15, 25}});
  ASSERT_EQ(Input::PointerEvents().size(), 2u);
  EXPECT_TRUE(Input::IsPointerDown(0));
  EXPECT_EQ(Input::PointerPosition(0), Vector2(15, 25));
  // Pointer 0 is still held after its events are cleared, while pointer 3, which never went down,
  // reads as up.
  Input::BeginFrame();
  EXPECT_TRUE(Input::PointerEvents().empty());
  EXPECT_TRUE(Input::IsPointerDown(0));
  EXPECT_FALSE(Input::IsPointerDown(3));
  // A release also updates the position, which stays readable once the pointer is up.
  Input::PushPointer({PointerEvent::Type::Up, 0, {16, 26}});
  EXPECT_FALSE(Input::IsPointerDown(0));
  EXPECT_EQ(Input::PointerPosition(0), Vector2(16, 26));
}

TEST_F(InputState, RepairsLostReleasesAndStrayOnes) {
  Input::PushPointer({PointerEvent::Type::Up, 1, {5, 5}});
  EXPECT_TRUE(Input::PointerEvents().empty()) << "a release without a press is dropped";
  Input::PushPointer({PointerEvent::Type::Down, 1, {5, 5}});
  // A second press without a release between them makes the input insert an Up at the last known
  // position. The queue becomes Down (5,5), Up (5,5), Down (50,50).
  Input::PushPointer({PointerEvent::Type::Down, 1, {50, 50}});
  const auto& e = Input::PointerEvents();
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[1].type, PointerEvent::Type::Up);
  EXPECT_EQ(e[1].position, Vector2(5, 5));
  EXPECT_EQ(e[2].type, PointerEvent::Type::Down);
}

TEST_F(InputState, KeyboardAxisNormalisesDiagonalsAndCancelsOpposites) {
  struct Case {
    std::vector<Key> held;
    Vector2 axis;
  };
  // One over the square root of two: Down and Right add up to (1, -1), which is scaled to length
  // 1.
  const float d = 0.70710678f;
  const std::vector<Case> cases = {
      {{}, {0, 0}},
      {{Key::Up}, {0, 1}},
      {{Key::Left}, {-1, 0}},
      {{Key::Down, Key::Right}, {d, -d}},
      {{Key::Left, Key::Right}, {0, 0}},
      {{Key::Left, Key::Right, Key::Up}, {0, 1}},
  };
  for (const Case& c : cases) {
    // Keys stay held until released or reset, so without this the keys of one case would leak into
    // the next.
    Input::Reset();
    for (Key k : c.held) Input::SetKey(k, true);
    const Vector2 a = Input::KeyboardAxis();
    EXPECT_NEAR(a.x, c.axis.x, 1e-5f);
    EXPECT_NEAR(a.y, c.axis.y, 1e-5f);
  }
  // Up is still held from the last case, since the reset runs only before a case.
  Input::SetKey(Key::Up, false);
  EXPECT_FALSE(Input::GetKey(Key::Up));
}

TEST_F(InputState, KeysDownTypedTextAndTheWheelLastAFrame) {
  EXPECT_FALSE(Input::AnyKeyDown());
  Input::PushKeyDown('1');
  Input::PushKeyDown(KeyCode::Space);
  Input::PushText("12");
  Input::PushText("日");
  Input::PushWheel(1.5f);
  Input::PushWheel(-0.5f);
  EXPECT_TRUE(Input::AnyKeyDown());
  // Codes are kept in the order pushed: the character '1' is 49 and Space is 32.
  EXPECT_EQ(Input::KeysDown(), (std::vector<int>{49, 32}));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Alpha1));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::R));
  EXPECT_EQ(Input::TypedText(), "12日");
  // Wheel steps within a frame add up: 1.5 - 0.5 = 1.
  EXPECT_FLOAT_EQ(Input::WheelDelta(), 1.f);
  Input::BeginFrame();
  EXPECT_FALSE(Input::AnyKeyDown());
  EXPECT_EQ(Input::TypedText(), "");
  EXPECT_FLOAT_EQ(Input::WheelDelta(), 0.f);
}

}  // namespace
}  // namespace af
