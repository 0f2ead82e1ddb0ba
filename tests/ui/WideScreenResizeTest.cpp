// Wide screens: a canvas whose reference is taller than the screen switches to matching the height.
#include "ui/WideScreenResize.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/MainLoop.h"
#include "platform/device/Screen.h"
#include "platform/ui/Canvas.h"
#include "support/HeadlessEngine.h"

namespace af {
namespace {

// The choice compares height divided by width. The reference 1920 / 1080 is 1.78: a phone at 2400
// / 1080 = 2.22 is taller and keeps 0, a tablet at 2048 / 1536 = 1.33 is wider and gets 1. Equal
// shapes keep 0. A zero width must not be divided by; the shape then counts as 1, so 900 / 1000 =
// 0.9 gives 1 and 960 / 540 = 1.78 gives 0.
TEST(WideScreenResize, MatchesHeightOnlyWhenTheReferenceIsTallerThanTheScreen) {
  struct Case {
    const char* name;
    glm::ivec2 screen;
    Vector2 reference;
    float match;
  } cases[] = {
      {"the reference's own shape", {1080, 1920}, {1080, 1920}, 0.f},
      {"a taller phone", {1080, 2400}, {1080, 1920}, 0.f},
      {"a tablet", {1536, 2048}, {1080, 1920}, 1.f},
      {"a landscape window", {1280, 720}, {1080, 1920}, 1.f},
      {"no reference width counts as square, on a wide screen", {1000, 900}, {0, 1920}, 1.f},
      {"no reference width counts as square, on a tall screen", {540, 960}, {0, 1920}, 0.f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::ResetHeadlessEngine();
    Screen::SetCurrentSize(c.screen);
    auto* obj = GameObject::Create("Canvas");
    auto* canvas = obj->AddComponent<Canvas>();
    // Set before the component is added and the frame is run, so the first decision already sees
    // this case's reference.
    canvas->ReferenceResolution = c.reference;
    obj->AddComponent<WideScreenResize>();
    MainLoop::Get().RunFrame();
    EXPECT_EQ(canvas->MatchWidthOrHeight, c.match);
  }
  ProcessState::Reset();
}

TEST(WideScreenResize, FollowsTheWindowWhenItIsResizedEitherWay) {
  test::ResetHeadlessEngine();
  Screen::SetCurrentSize({540, 960});
  auto* obj = GameObject::Create("Canvas");
  auto* canvas = obj->AddComponent<Canvas>();
  // Neither 0 nor 1, so the last check can tell a restored value from one that was merely reset.
  canvas->MatchWidthOrHeight = 0.25f;  // the canvas's own choice on a tall screen
  obj->AddComponent<WideScreenResize>();
  MainLoop::Get().RunFrame();
  EXPECT_EQ(canvas->MatchWidthOrHeight, 0.25f);
  Screen::SetCurrentSize({1280, 720});
  MainLoop::Get().RunFrame();
  EXPECT_EQ(canvas->MatchWidthOrHeight, 1.f);
  Screen::SetCurrentSize({720, 1280});
  MainLoop::Get().RunFrame();
  // The component has to remember the value from before it switched to 1 and give that back.
  EXPECT_EQ(canvas->MatchWidthOrHeight, 0.25f);
  ProcessState::Reset();
}

}  // namespace
}  // namespace af
