// The safe-area panel: its anchors are the safe area as fractions of the screen, refitted when the
// orientation changes, and every frame while the device reports none.
#include "ui/SafeAreaPadding.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/MainLoop.h"
#include "platform/device/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/HeadlessEngine.h"

namespace af {
namespace {

// Puts the panel under a canvas on a 1000 x 2000 screen, so the expected anchors are simply pixels
// divided by 1000 across and by 2000 up.
class SafeAreaPaddingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetHeadlessEngine();
    Screen::SetCurrentSize({1000, 2000});
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>()->StretchToParent();
    auto* panel = GameObject::Create("SafeArea", &canvas->GetTransform());
    rect_ = panel->AddComponent<RectTransform>();
    // Starts away from zero so that a test can see the component clear it.
    rect_->SizeDelta = {50, 50};
    panel->AddComponent<SafeAreaPadding>();
  }
  void TearDown() override { ProcessState::Reset(); }
  static void Frame() { MainLoop::Get().RunFrame(); }
  void ExpectAnchors(Vector2 min, Vector2 max) {
    EXPECT_FLOAT_EQ(rect_->AnchorMin.x, min.x);
    EXPECT_FLOAT_EQ(rect_->AnchorMin.y, min.y);
    EXPECT_FLOAT_EQ(rect_->AnchorMax.x, max.x);
    EXPECT_FLOAT_EQ(rect_->AnchorMax.y, max.y);
  }
  RectTransform* rect_ = nullptr;
};

TEST_F(SafeAreaPaddingTest, AnchorsFollowTheSafeAreaAndTheSizeOffsetIsCleared) {
  Screen::SetSafeArea({0, 100, 1000, 1800});
  Screen::SetOrientation(ScreenOrientation::Portrait);
  Frame();
  // The rectangle is x, y, width, height: the lower edge is 100 / 2000 = 0.05 and the upper (100 +
  // 1800) / 2000 = 0.95; the full width gives 0 and 1.
  ExpectAnchors({0.f, 0.05f}, {1.f, 0.95f});
  EXPECT_EQ(rect_->SizeDelta, Vector2(0, 0));
  // The widget sits where the safe area is, in canvas units of a 1080-wide reference.
  const UiRect r = rect_->WorldRect();
  // 1.08 canvas units per pixel, so y is expected near 108 and the height near 1944.
  const float scale = 1080.f / 1000.f;
  EXPECT_NEAR(r.y, 100 * scale, 0.5f);
  EXPECT_NEAR(r.height, 1800 * scale, 0.5f);
}

TEST_F(SafeAreaPaddingTest, AReportedOrientationRefitsOnlyWhenItChanges) {
  Screen::SetOrientation(ScreenOrientation::Portrait);
  Screen::SetSafeArea({0, 100, 1000, 1800});
  Frame();
  Screen::SetSafeArea({20, 0, 960, 2000});
  Frame();
  // Still the first rectangle: with the orientation unchanged, the new safe area is not taken up
  // yet.
  ExpectAnchors({0.f, 0.05f}, {1.f, 0.95f});
  Screen::SetOrientation(ScreenOrientation::PortraitUpsideDown);
  Frame();
  // The turn triggers the refit, which now reads the second rectangle: 20 / 1000 = 0.02 and (20 +
  // 960) / 1000 = 0.98.
  ExpectAnchors({0.02f, 0.f}, {0.98f, 1.f});
}

TEST_F(SafeAreaPaddingTest, WithoutAnOrientationItRefitsEveryFrame) {
  // The test rests on this: with a known orientation the second safe area below would be ignored.
  ASSERT_EQ(Screen::Orientation(), ScreenOrientation::Unknown);
  Screen::SetSafeArea({0, 100, 1000, 1800});
  Frame();
  ExpectAnchors({0.f, 0.05f}, {1.f, 0.95f});
  Screen::SetSafeArea({50, 0, 900, 2000});
  Frame();
  // Refitted without any orientation change: 50 / 1000 = 0.05 and (50 + 900) / 1000 = 0.95.
  ExpectAnchors({0.05f, 0.f}, {0.95f, 1.f});
}

}  // namespace
}  // namespace af
