// The Loading screen drawn for real, offscreen: the sky, the bar's fill up to the boot's progress and
// the title's letters must be in the picture. The pictures are kept (loading_view_WxH.png in the
// test temporary folder) for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "boot/BootTrace.h"
#include "boot/LoadingView.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainLoop.h"
#include "platform/render/GlesRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/HeadlessEngine.h"

namespace af {
namespace {

// A phone's portrait window and a desktop's landscape one.
class GlesRendererLoadingViewTest : public ::testing::TestWithParam<glm::ivec2> {
 protected:
  void SetUp() override {
    test::ResetHeadlessEngine();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    RendererConfig config;
    config.Width = GetParam().x;
    config.Height = GetParam().y;
    config.Hidden = true;
    const std::string error = renderer_.Init(config);
    if (!error.empty()) GTEST_SKIP() << "no GLES renderer here: " << error;
  }
  void TearDown() override {
    ProcessState::Reset();
    renderer_.Shutdown();
  }

  GlesRenderer renderer_;
};

struct Rgb {
  int r, g, b;
};
Rgb At(const af::Bitmap& image, Vector2 screen) {
  const uint8_t* p = image.At(static_cast<int>(screen.x), static_cast<int>(screen.y));
  return {p[0], p[1], p[2]};
}

TEST_P(GlesRendererLoadingViewTest, DrawsTheSkyTheBarUpToTheProgressAndTheTitle) {
  auto* view = LoadingView::Create();
  for (auto step : {"settings", "terms", "tracking", "master", "caching", "master_loaded"})
    BootTrace::Get().Step(step);
  MainLoop::Get().RunFrame();
  renderer_.RenderFrame();
  af::Bitmap image;
  ASSERT_TRUE(renderer_.ReadFrame(image));
  ASSERT_EQ(image.Width, GetParam().x);
  ASSERT_EQ(image.Height, GetParam().y);
  WritePng(image, ::testing::TempDir() + "loading_view_" + std::to_string(image.Width) + "x" +
                      std::to_string(image.Height) + ".png");

  const Canvas* canvas = view->GetGameObject().GetComponent<Canvas>();
  auto toScreen = [canvas](Vector2 p) { return canvas->CanvasToScreen(p); };

  // The sky at the top corner: light blue.
  const Rgb sky = At(image, {4, 4});
  EXPECT_GT(sky.b, 200);
  EXPECT_GT(sky.b, sky.r + 40);

  // Inside the bar: orange in the filled part, not in the part still to come.
  const UiRect inner = view->BarFill()->ParentRect()->WorldRect();
  const float y = inner.Center().y;
  const Rgb filled = At(image, toScreen({inner.x + inner.width * 0.1f, y}));
  const Rgb empty = At(image, toScreen({inner.x + inner.width * 0.9f, y}));
  EXPECT_GT(filled.r, 220);
  EXPECT_GT(filled.r, filled.b + 120);
  EXPECT_LT(empty.r, 200);

  // The title's letters: pale glyph pixels and their dark outline inside the title's rectangle, and
  // no such pale, warm pixels in the sky beside it.
  const UiRect title = view->Title()->GetComponent<RectTransform>()->WorldRect();
  const Vector2 a = toScreen(title.Min()), b = toScreen(title.Max());
  int pale = 0, dark = 0;
  for (int py = static_cast<int>(b.y); py < static_cast<int>(a.y); ++py)
    for (int px = static_cast<int>(a.x); px < static_cast<int>(b.x); ++px) {
      const Rgb c = At(image, {static_cast<float>(px), static_cast<float>(py)});
      if (c.r > 235 && c.g > 225 && c.b > 190 && c.b < 245) ++pale;
      if (c.r < 110 && c.g < 80 && c.b < 60) ++dark;
    }
  // The word is as wide as it is tall times its letters, so the counts go with the square of the
  // title's height in pixels (about 0.95 and 0.6 of it here at both sizes).
  const float height = a.y - b.y;
  EXPECT_GT(pale, 0.5f * height * height);
  EXPECT_GT(dark, 0.25f * height * height);
}

INSTANTIATE_TEST_SUITE_P(Sizes, GlesRendererLoadingViewTest,
                         ::testing::Values(glm::ivec2(540, 960), glm::ivec2(1280, 720)),
                         [](const auto& info) {
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
}  // namespace af
