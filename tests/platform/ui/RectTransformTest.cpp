// Layout on the 1080 x 1920 reference canvas: the scaler, anchors, pivots, stretching, scales
// about the pivot and the safe area must place widgets where the reference canvas says, whatever
// the window size.
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"

namespace af {
namespace {

using uitest::UiWorld;

void ExpectRect(const UiRect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 0.01f);
  EXPECT_NEAR(r.y, y, 0.01f);
  EXPECT_NEAR(r.width, w, 0.01f);
  EXPECT_NEAR(r.height, h, 0.01f);
}

struct ScalerCase {
  glm::ivec2 screen;
  float match;
  float scale;
};

class CanvasScaler : public UiWorld, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(CanvasScaler, BlendsWidthAndHeightMatchInLogSpace) {
  const ScalerCase c = GetParam();
  Screen::SetCurrentSize(c.screen);
  Canvas* canvas = MakeCanvas(0, c.match);
  EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
  const UiRect r = canvas->Rect();
  EXPECT_NEAR(r.width * c.scale, static_cast<float>(c.screen.x), 0.01f);
  EXPECT_NEAR(r.height * c.scale, static_cast<float>(c.screen.y), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaler,
    ::testing::Values(ScalerCase{{540, 960}, 0.f, 0.5f}, ScalerCase{{540, 960}, 1.f, 0.5f},
                      ScalerCase{{1080, 2340}, 0.f, 1.f}, ScalerCase{{1080, 2340}, 1.f, 2340.f / 1920.f},
                      // Halfway in log space: sqrt(1 * 1.21875), not the plain average 1.109.
                      ScalerCase{{1080, 2340}, 0.5f, std::sqrt(2340.f / 1920.f)},
                      // Landscape 1920 x 1080 matching height: 1080 / 1920.
                      ScalerCase{{1920, 1080}, 1.f, 0.5625f},
                      ScalerCase{{1920, 1080}, 0.f, 1920.f / 1080.f}));

struct WindowCase {
  glm::ivec2 screen;
  Vector2 canvas;  // the canvas size in reference units at match 0 (width matched)
};

class Layout : public UiWorld, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(Layout, AnchorsPivotsAndStretchFollowTheReferenceCanvas) {
  const WindowCase c = GetParam();
  Screen::SetCurrentSize(c.screen);
  Canvas* canvas = MakeCanvas();
  Transform& root = canvas->GetTransform();
  const float W = c.canvas.x, H = c.canvas.y;
  ASSERT_NEAR(canvas->Rect().width, W, 0.01f);
  ASSERT_NEAR(canvas->Rect().height, H, 0.01f);

  // Top-right corner, pivot in its own top-right corner, pushed in by (20, 30).
  RectTransform* corner = MakeRect("Corner", root, {1, 1}, {1, 1}, {-20, -30}, {200, 100});
  ExpectRect(corner->WorldRect(), W - 220, H - 130, 200, 100);
  // Bottom centre, pivot at the bottom.
  RectTransform* bottom = MakeRect("Bottom", root, {0.5f, 0}, {0.5f, 0}, {0, 40}, {300, 120});
  ExpectRect(bottom->WorldRect(), W / 2 - 150, 40, 300, 120);
  // Stretched with a 20-unit inset all round.
  RectTransform* panel = MakeRect("Panel", root, {0, 0}, {0.5f, 0.5f}, {0, 0}, {-40, -40});
  panel->AnchorMax = {1, 1};
  ExpectRect(panel->WorldRect(), 20, 20, W - 40, H - 40);
  // Stretched horizontally only, a bar 100 high at the top of the panel.
  RectTransform* bar = MakeRect("Bar", panel->GetTransform(), {0, 1}, {0.5f, 1}, {0, 0}, {0, 100});
  bar->AnchorMax = {1, 1};
  ExpectRect(bar->WorldRect(), 20, H - 20 - 100, W - 40, 100);
  EXPECT_EQ(bar->ParentRect(), panel);

  // The top-right corner in screen pixels, y down.
  const Vector2 px = canvas->CanvasToScreen({W - 20, H - 30});
  EXPECT_NEAR(px.x, c.screen.x - 20 * canvas->ScaleFactor(), 0.01f);
  EXPECT_NEAR(px.y, 30 * canvas->ScaleFactor(), 0.01f);
  const Vector2 back = canvas->ScreenToCanvas(px);
  EXPECT_NEAR(back.x, W - 20, 0.01f);
  EXPECT_NEAR(back.y, H - 30, 0.01f);
}

TEST_P(Layout, SafeAreaAnchorsKeepWidgetsOutOfTheNotch) {
  const WindowCase c = GetParam();
  Screen::SetCurrentSize(c.screen);
  const float sw = static_cast<float>(c.screen.x), sh = static_cast<float>(c.screen.y);
  EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 0, sw, sh})) << "until set, the safe area is the whole screen";
  // A notch of 8% at the top and a bar of 4% at the bottom, in pixels from the lower left.
  const ScreenRect safe{0, sh * 0.04f, sw, sh * 0.88f};
  Screen::SetSafeArea(safe);
  Canvas* canvas = MakeCanvas();
  // What the safe-area padding does: anchors at the safe area's fractions, no size offset.
  RectTransform* area = MakeRect("SafeArea", canvas->GetTransform(), {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  area->AnchorMin = {safe.x / sw, safe.y / sh};
  area->AnchorMax = {(safe.x + safe.width) / sw, (safe.y + safe.height) / sh};
  RectTransform* header = MakeRect("Header", area->GetTransform(), {0.5f, 1}, {0.5f, 1}, {0, 0}, {400, 80});

  const float s = canvas->ScaleFactor();
  const UiRect r = header->WorldRect();
  // The header's top edge sits exactly on the safe area's top edge, in screen pixels too.
  EXPECT_NEAR(r.y + r.height, (safe.y + safe.height) / s, 0.01f);
  EXPECT_NEAR(canvas->CanvasToScreen({0, r.y + r.height}).y, sh - (safe.y + safe.height), 0.01f);
  EXPECT_NEAR(r.Center().x, c.canvas.x / 2, 0.01f);
  ExpectRect(area->WorldRect(), 0, safe.y / s, c.canvas.x, safe.height / s);
}

INSTANTIATE_TEST_SUITE_P(Windows, Layout,
                         ::testing::Values(WindowCase{{540, 960}, {1080, 1920}},
                                           WindowCase{{1080, 2340}, {1080, 2340}},
                                           WindowCase{{1920, 1080}, {1080, 607.5f}}));

TEST_F(UiWorld, LocalScaleTurnsAboutThePivotAndReachesTheChildren) {
  Canvas* canvas = MakeCanvas();
  // A 200 x 100 box whose pivot is its lower-left corner, at (100, 100).
  RectTransform* box = MakeRect("Box", canvas->GetTransform(), {0, 0}, {0, 0}, {100, 100}, {200, 100});
  box->GetTransform().SetLocalScale({2, 2, 1});
  ExpectRect(box->WorldRect(), 100, 100, 400, 200);
  // A child centred in it, 50 x 50 in the box's units: it doubles too, around the box's centre.
  RectTransform* child =
      MakeRect("Child", box->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 0}, {50, 50});
  ExpectRect(child->WorldRect(), 100 + (100 + 10 - 25) * 2, 100 + (50 - 25) * 2, 100, 100);
  // LocalRect stays in the parent's unscaled units.
  ExpectRect(child->LocalRect(), 85, 25, 50, 50);

  // A centre pivot keeps the centre still under scale.
  RectTransform* centred =
      MakeRect("Centred", canvas->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 60});
  centred->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  ExpectRect(centred->WorldRect(), 540 - 25, 960 - 15, 50, 30);
}

TEST_F(UiWorld, PivotCanvasPositionRoundTripsThroughScaledParents) {
  Canvas* canvas = MakeCanvas();
  RectTransform* box =
      MakeRect("Box", canvas->GetTransform(), {0.2f, 0.3f}, {0.5f, 0.5f}, {33, -12}, {300, 300});
  box->GetTransform().SetLocalScale({1.5f, 0.75f, 1});
  RectTransform* knob = MakeRect("Knob", box->GetTransform(), {1, 0}, {0.25f, 0.75f}, {0, 0}, {40, 40});
  knob->SetPivotCanvasPosition({700, 400});
  const UiRect r = knob->WorldRect();
  EXPECT_NEAR(r.x + r.width * 0.25f, 700, 0.01f);
  EXPECT_NEAR(r.y + r.height * 0.75f, 400, 0.01f);
}

}  // namespace
}  // namespace af
