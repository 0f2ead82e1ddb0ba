// Which canvas quad hides everything drawn before it: only a plain, untextured, fully opaque quad
// over the whole screen and under no smaller clip. Anything else lets what lies under it show, and
// the 3-D picture and the quads before it must be drawn.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/render/UiDrawer.h"
#include "platform/ui/UiDrawList.h"

namespace af {
namespace {

constexpr float kW = 540, kH = 960;

UiQuad Quad(Vector2 min, Vector2 max, float alpha = 1.f) {
  UiQuad q;
  q.min = min;
  q.max = max;
  q.centre = (min + max) * 0.5f;
  q.half = (max - min) * 0.5f;
  q.color = Color(0.1f, 0.1f, 0.1f, alpha);
  return q;
}
UiQuad FullScreen(float alpha = 1.f) {
  return Quad({0, 0}, {kW, kH}, alpha);
}
UiQuad Small() {
  return Quad({10, 10}, {50, 50});
}

struct Entry {
  UiQuad quad;
  bool clipped = false;
  Vector2 clipMin{0, 0}, clipMax{0, 0};
};

struct CoverCase {
  const char* name;
  std::vector<Entry> quads;
  int expected;  // the covering quad's index, or -1
};
void PrintTo(const CoverCase& c, std::ostream* os) {
  *os << c.name;
}

UiQuad Shaped(UiShape shape) {
  UiQuad q = FullScreen();
  q.shape = shape;
  return q;
}
UiQuad Textured(UiTexel texel) {
  UiQuad q = FullScreen();
  q.texel = texel;
  q.texture = UiDrawList::kFirstSprite;
  return q;
}

class UiDrawerCover : public ::testing::TestWithParam<CoverCase> {};

TEST_P(UiDrawerCover, LastCoveringQuad) {
  UiDrawList list;
  list.width = static_cast<int>(kW);
  list.height = static_cast<int>(kH);
  for (const Entry& e : GetParam().quads) list.Add(e.quad, e.clipped, e.clipMin, e.clipMax);
  EXPECT_EQ(UiDrawer::LastCoveringQuad(list), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UiDrawerCover,
    ::testing::Values(
        CoverCase{"NothingCoversAnEmptyList", {}, -1},
        CoverCase{"AnOpaqueScreenCovers", {{Small()}, {FullScreen()}, {Small()}}, 1},
        CoverCase{"TheLastOfTwoCovers", {{FullScreen()}, {Small()}, {FullScreen()}}, 2},
        CoverCase{"ReachingPastTheEdgesCovers", {{Quad({-20, -20}, {kW + 20, kH + 20})}}, 0},
        CoverCase{"AlmostOpaqueDoesNot", {{FullScreen(0.99f)}}, -1},
        CoverCase{"APixelShortOfTheRightEdgeDoesNot", {{Quad({0, 0}, {kW - 1, kH})}}, -1},
        CoverCase{"APixelShortOfTheTopDoesNot", {{Quad({0, 1}, {kW, kH})}}, -1},
        // Rounded corners and circles leave the screen's corners uncovered.
        CoverCase{"ARoundedShapeDoesNot", {{Shaped(UiShape::Rounded)}}, -1},
        CoverCase{"ACircleDoesNot", {{Shaped(UiShape::Circle)}}, -1},
        // A picture or a glyph may have see-through texels.
        CoverCase{"APictureDoesNot", {{Textured(UiTexel::Colour)}}, -1},
        CoverCase{"ACoverageTextureDoesNot", {{Textured(UiTexel::Coverage)}}, -1},
        CoverCase{"UnderASmallerClipItDoesNot", {{FullScreen(), true, {0, 0}, {kW, kH / 2}}}, -1},
        CoverCase{"UnderAClipOfTheWholeScreenItDoes", {{FullScreen(), true, {0, 0}, {kW, kH}}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace af
