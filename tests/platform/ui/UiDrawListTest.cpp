// The draw list the canvas side hands to GL: quads where the layout says, fills cut from the left,
// clipped children in their own batch, and a busy screen in a handful of batches.
#include "platform/ui/UiDrawList.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "UiTestScene.h"
#include "UiTestSupport.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace af {
namespace {

class DrawList : public uitest::UiWorld {
 protected:
  UiDrawList Build() {
    UiDrawList list;
    const glm::ivec2 s = Screen::CurrentSize();
    BuildUiDrawList(list, s.x, s.y);
    return list;
  }
};

TEST_F(DrawList, QuadsLandOnTheLaidOutPixelsAndFillsCutFromTheLeft) {
  Canvas* canvas = MakeCanvas();
  // Canvas (100, 200)-(500, 300) on a 540 x 960 screen at scale 0.5: pixels x 50..250, y 810..860.
  RectTransform* bar = MakeRect("Bar", canvas->GetTransform(), {0, 0}, {0, 0}, {100, 200}, {400, 100});
  auto* image = bar->GetGameObject().AddComponent<Image>();
  image->FillAmount = 0.25f;
  image->TintColor = Color(1, 0, 0, 0.5f);
  canvas->GetGameObject().AddComponent<CanvasGroup>()->Alpha = 0.5f;
  const UiDrawList list = Build();
  ASSERT_EQ(list.QuadCount(), 1);
  const UiVertex& topLeft = list.vertices[0];
  const UiVertex& bottomRight = list.vertices[2];
  EXPECT_NEAR(topLeft.x, 50, 1e-3f);
  EXPECT_NEAR(topLeft.y, 810, 1e-3f);
  EXPECT_NEAR(bottomRight.x, 50 + 200 * 0.25f, 1e-3f);
  EXPECT_NEAR(bottomRight.y, 860, 1e-3f);
  EXPECT_NEAR(topLeft.a, 0.25f, 1e-5f) << "the group's alpha multiplies the tint's";
  // The shape keeps the whole bar's size, so rounded ends do not squeeze into the fill.
  EXPECT_NEAR(topLeft.hw, 100, 1e-3f);
  image->FillAmount = 0;
  EXPECT_EQ(Build().QuadCount(), 0);
}

TEST_F(DrawList, HiddenAndTransparentWidgetsDrawNothing) {
  Canvas* canvas = MakeCanvas();
  RectTransform* a = MakeRect("A", canvas->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  a->GetGameObject().AddComponent<Image>();
  RectTransform* b = MakeRect("B", canvas->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  b->GetGameObject().AddComponent<Image>()->TintColor.a = 0;
  RectTransform* c = MakeRect("C", canvas->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  c->GetGameObject().AddComponent<Image>();
  c->GetGameObject().SetActive(false);
  EXPECT_EQ(Build().QuadCount(), 1);
  canvas->GetGameObject().SetActive(false);
  EXPECT_EQ(Build().QuadCount(), 0);
}

TEST_F(DrawList, AnOutlinedTextFadingByItsTintFadesItsOutlineToo) {
  Canvas* canvas = MakeCanvas();
  RectTransform* rect =
      MakeRect("Label", canvas->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100});
  auto* text = rect->GetGameObject().AddComponent<Text>();
  text->Value = "LEVEL UP!";
  text->FontSize = 60;
  text->OutlineWidth = 4;
  for (float alpha : {1.f, 0.4f, 0.f}) {
    text->TintColor = Color(0.5f, 1.f, 0.5f, alpha);
    const UiDrawList list = Build();
    float most = 0.f;
    for (const UiVertex& v : list.vertices) most = std::max(most, v.a);
    EXPECT_NEAR(most, alpha, 1e-4f) << "no glyph or outline copy more opaque than the text";
  }
}

TEST_F(DrawList, ScrollViewChildrenGetTheViewAsScissor) {
  Canvas* canvas = MakeCanvas();
  RectTransform* view = MakeRect("View", canvas->GetTransform(), {0, 0}, {0, 0}, {100, 100}, {400, 200});
  view->GetGameObject().AddComponent<Image>();
  view->GetGameObject().AddComponent<ScrollRect>();
  RectTransform* item = MakeRect("Item", view->GetTransform(), {0, 0}, {0, 0}, {0, 0}, {1000, 50});
  item->GetGameObject().AddComponent<Image>();
  RectTransform* after = MakeRect("After", canvas->GetTransform(), {0, 0}, {0, 0}, {0, 0}, {10, 10});
  after->GetGameObject().AddComponent<Image>();
  const UiDrawList list = Build();
  ASSERT_EQ(list.batches.size(), 3u);
  EXPECT_FALSE(list.batches[0].clipped) << "the view itself is not clipped";
  const UiBatch& clipped = list.batches[1];
  ASSERT_TRUE(clipped.clipped);
  // Canvas (100, 100)-(500, 300) is pixels x 50..250 and, from the bottom, y 50..150.
  EXPECT_EQ(clipped.clipX, 50);
  EXPECT_EQ(clipped.clipY, 50);
  EXPECT_EQ(clipped.clipWidth, 200);
  EXPECT_EQ(clipped.clipHeight, 100);
  EXPECT_FALSE(list.batches[2].clipped);
}

TEST_F(DrawList, ABusyScreenGoesOutInAHandfulOfBatches) {
  uitest::BuildBusyScene(300);
  const UiDrawList list = Build();
  EXPECT_GE(list.QuadCount(), 200) << "panels, icons and glyphs";
  // Untextured shapes share any batch and every glyph sits in one atlas.
  EXPECT_LE(list.batches.size(), 3u);
}

}  // namespace
}  // namespace af
