// Draws a popup canvas offscreen through the real renderer and reads the frame back: the rounded
// panel, its outline and corners, and the glyphs of "Network is unstable..." must be on screen
// where the layout put them, and nowhere else; an outlined text must look as if drawn in eight
// shifted copies.
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "UiTestScene.h"
#include "app/ProcessState.h"
#include "platform/render/Bitmap.h"
#include "platform/render/GlesRenderer.h"

namespace af {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
const Color kClear(0.f, 0.f, 0.f, 1.f);

class GlesRendererUi : public ::testing::Test {
 protected:
  void SetUp() override {
    ProcessState::Reset();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    RendererConfig config;
    config.Width = kWidth;
    config.Height = kHeight;
    config.Hidden = true;
    const std::string error = renderer_.Init(config);
    if (!error.empty()) GTEST_SKIP() << "no GLES renderer here: " << error;
    renderer_.SetClearColor(kClear);
  }
  void TearDown() override {
    ProcessState::Reset();
    renderer_.Shutdown();
  }

  static float Brightness(const Bitmap& img, int x, int y) {
    const uint8_t* p = img.At(x, y);
    return (p[0] + p[1] + p[2]) / 3.f;
  }
  static bool Near(const Bitmap& img, int x, int y, const Color& c, int tolerance = 8) {
    const uint8_t* p = img.At(x, y);
    return std::abs(p[0] - static_cast<int>(c.r * 255 + 0.5f)) <= tolerance &&
           std::abs(p[1] - static_cast<int>(c.g * 255 + 0.5f)) <= tolerance &&
           std::abs(p[2] - static_cast<int>(c.b * 255 + 0.5f)) <= tolerance;
  }
  // Pixels brighter than `threshold` in a box.
  static int Bright(const Bitmap& img, const uitest::PixelBox& b, float threshold = 200.f) {
    int n = 0;
    for (int y = static_cast<int>(b.y); y < static_cast<int>(b.y + b.height); ++y)
      for (int x = static_cast<int>(b.x); x < static_cast<int>(b.x + b.width); ++x)
        if (x >= 0 && y >= 0 && x < img.Width && y < img.Height && Brightness(img, x, y) > threshold) ++n;
    return n;
  }

  GlesRenderer renderer_;
};

TEST_F(GlesRendererUi, PopupPanelAndItsMessageGlyphsAreDrawn) {
  const uitest::PopupScene scene = uitest::BuildPopupScene();
  renderer_.RenderFrame();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  Bitmap frame;
  ASSERT_TRUE(renderer_.ReadFrame(frame));
  ASSERT_EQ(frame.Width, kWidth);
  EXPECT_EQ(WritePng(frame, "/tmp/antfeast_ui_popup.png"), "");

  const uitest::PixelBox& panel = scene.panel;
  // Outside the panel: the clear colour. Its very corner is cut round; inside the curve is panel.
  EXPECT_TRUE(Near(frame, 10, 10, kClear));
  EXPECT_TRUE(Near(frame, static_cast<int>(panel.x) + 1, static_cast<int>(panel.y) + 1, kClear));
  const int inset = static_cast<int>(scene.cornerRadius);
  EXPECT_TRUE(
      Near(frame, static_cast<int>(panel.x) + inset, static_cast<int>(panel.y) + inset, scene.panelColor));
  // The outline runs along the left edge, in its own colour (more red than the panel).
  const uint8_t* edge = frame.At(static_cast<int>(panel.x) + 1, static_cast<int>(panel.y + panel.height / 2));
  EXPECT_GT(edge[0], 200);
  EXPECT_GT(edge[1], 150);

  // The message: many white glyph pixels inside its rectangle, and the panel colour between them.
  const int inText = Bright(frame, scene.message);
  EXPECT_GT(inText, 400) << "glyph pixels of the message";
  EXPECT_LT(inText, scene.message.width * scene.message.height * 0.5f) << "glyphs, not a white box";
  // A band of the panel between the title and the message has no glyph pixels.
  const uitest::PixelBox gap{scene.message.x, scene.title.y + scene.title.height + 2, scene.message.width,
                             scene.message.y - (scene.title.y + scene.title.height) - 4};
  ASSERT_GT(gap.height, 4.f);
  EXPECT_EQ(Bright(frame, gap, 120.f), 0);
  // The title's glyphs are there too, in their amber.
  EXPECT_GT(Bright(frame, scene.title, 150.f), 100);
  // The button is green at its middle-left (its caption is in the centre).
  const uint8_t* b = frame.At(static_cast<int>(scene.button.x + 30),
                              static_cast<int>(scene.button.y + scene.button.height / 2));
  EXPECT_GT(b[1], b[0] + 60);
}

// A large rounded panel or circle goes out as a plain middle and four bands around it: seen
// through, it shows no seam where they meet (a gap lets the backdrop through, an overlap darkens), and its
// corners and outline are where a single shape would put them.
TEST_F(GlesRendererUi, AHalfTransparentPanelShowsNoSeamsAndKeepsItsRoundCornersAndOutline) {
  const uitest::PanelScene scene = uitest::BuildTranslucentPanel();
  renderer_.RenderFrame();
  Bitmap frame;
  ASSERT_TRUE(renderer_.ReadFrame(frame));
  const uitest::PixelBox& b = scene.panel;
  const int cx = static_cast<int>(b.x + b.width / 2), cy = static_cast<int>(b.y + b.height / 2);
  const uint8_t* middle = frame.At(cx, cy);
  // Half of (0.1, 0.3, 0.6) over white.
  EXPECT_NEAR(middle[0], 140, 2);
  EXPECT_NEAR(middle[2], 204, 2);
  auto same = [&](int x, int y) {
    const uint8_t* p = frame.At(x, y);
    return std::abs(p[0] - middle[0]) <= 1 && std::abs(p[1] - middle[1]) <= 1 &&
           std::abs(p[2] - middle[2]) <= 1;
  };
  // Across the whole width and height inside the outline, away from the corners' curves.
  const int in = static_cast<int>(std::ceil(scene.outline)) + 2;
  int seams = 0;
  for (int x = static_cast<int>(b.x) + in; x < static_cast<int>(b.x + b.width) - in; ++x)
    for (int y : {cy, static_cast<int>(b.y + scene.cornerRadius) + 1,
                  static_cast<int>(b.y + b.height - scene.cornerRadius) - 2})
      if (!same(x, y)) ++seams;
  for (int y = static_cast<int>(b.y) + in; y < static_cast<int>(b.y + b.height) - in; ++y)
    for (int x : {cx, static_cast<int>(b.x + scene.cornerRadius) + 1,
                  static_cast<int>(b.x + b.width - scene.cornerRadius) - 2})
      if (!same(x, y)) ++seams;
  // Through the circle's middle, inside its outline, across and down.
  const uitest::PixelBox& c = scene.circle;
  const int ccx = static_cast<int>(c.x + c.width / 2), ccy = static_cast<int>(c.y + c.height / 2);
  for (int k = static_cast<int>(-c.width / 2) + in; k < static_cast<int>(c.width / 2) - in; ++k)
    if (!same(ccx + k, ccy) || !same(ccx, ccy + k)) ++seams;
  EXPECT_EQ(seams, 0);
  // Just outside the circle on its diagonals: the backdrop.
  const int past = static_cast<int>(c.width / 2 * 0.70710678f) + 2;
  for (int sx : {-1, 1})
    for (int sy : {-1, 1}) EXPECT_GT(frame.At(ccx + sx * past, ccy + sy * past)[1], 250) << sx << "," << sy;
  // The outline runs along each edge; the very corner is cut round and shows the backdrop.
  for (auto [x, y] : {std::pair{static_cast<int>(b.x) + 1, cy}, std::pair{cx, static_cast<int>(b.y) + 1},
                      std::pair{static_cast<int>(b.x + b.width) - 2, cy},
                      std::pair{cx, static_cast<int>(b.y + b.height) - 2}}) {
    const uint8_t* p = frame.At(x, y);
    EXPECT_GT(p[0], 200) << x << "," << y;
    EXPECT_LT(p[2], 120) << x << "," << y;
  }
  for (auto [x, y] : {std::pair{static_cast<int>(b.x) + 2, static_cast<int>(b.y) + 2},
                      std::pair{static_cast<int>(b.x + b.width) - 3, static_cast<int>(b.y + b.height) - 3}}) {
    const uint8_t* p = frame.At(x, y);
    EXPECT_GT(p[1], 250) << x << "," << y << " is the backdrop";
  }
}

// An outline is drawn as one quad per glyph, from an outline glyph the font library draws once; the
// picture must be the one eight shifted copies of the text would paint: the same reach and place,
// and every glyph's outline under every fill. Filtered twice (once into the outline glyph, once on
// screen) its edge comes out a little softer, no more.
TEST_F(GlesRendererUi, AnOutlineInOneQuadPaintsWhatEightShiftedCopiesWould) {
  uitest::BuildOutlinedText(true);
  renderer_.RenderFrame();
  Bitmap copies;
  ASSERT_TRUE(renderer_.ReadFrame(copies));
  ProcessState::Reset();
  uitest::BuildOutlinedText(false);
  renderer_.RenderFrame();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  Bitmap oneQuad;
  ASSERT_TRUE(renderer_.ReadFrame(oneQuad));
  EXPECT_EQ(WritePng(oneQuad, "/tmp/antfeast_ui_outline.png"), "");

  int outlined = 0, off = 0, far = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const uint8_t* a = copies.At(x, y);
      const uint8_t* b = oneQuad.At(x, y);
      // Reddish: the outline shows here (the panel is grey, the fill white).
      if (a[0] > a[1] + 20) ++outlined;
      int most = 0;
      for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(a[c] - b[c]));
      if (most > 26) ++off;
      if (most > 64) ++far;
    }
  ASSERT_GT(outlined, 3000) << "the reference shows an outline";
  EXPECT_LT(off, outlined / 50) << "of " << outlined << " outline pixels";
  EXPECT_EQ(far, 0);
}

}  // namespace
}  // namespace af
