// Draws a popup canvas offscreen through the real renderer and reads the frame back: the rounded
// panel, its outline and corners, and the glyphs of "Network is unstable..." must be on screen
// where the layout put them, and nowhere else; an outlined text must look as if drawn in eight
// shifted copies.
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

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
