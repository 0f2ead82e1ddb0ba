// Text layout from FreeType alone (no GL): wrapping at spaces and between CJK characters, sizes
// that grow with the text, the fall back to the Japanese font, BestFit and alignment.
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/ui/FontLibrary.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Utf8.h"

namespace af {
namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A negative face index means the font was not found. Skipping in SetUp also keeps the test
    // body from running, so a machine without the font files reports skips, not failures.
    if (FontLibrary::Get().Face("LatinBold") < 0 || FontLibrary::Get().Face("Japanese") < 0)
      GTEST_SKIP() << "the packaged fonts are not beside the test binary";
  }
  static int Lines(const TextLayoutResult& r) { return static_cast<int>(r.lineWidths.size()); }
  // The set keeps one entry per distinct pen y, compared exactly, so its size counts lines only
  // while the glyphs of a line share the very same baseline. It sorts upwards, and since y grows
  // up the last entry is the first line.
  static std::set<float> Baselines(const TextLayoutResult& r) {
    std::set<float> b;
    for (const LaidGlyph& g : r.glyphs) b.insert(g.pen.y);
    return b;
  }
};

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheWidth) {
  TextLayoutParams p;
  p.text = "Network is unstable. Please try again later.";
  p.fontSize = 40;
  p.box = {360, 600};
  const TextLayoutResult r = LayoutText(p);
  EXPECT_GE(Lines(r), 3);
  // Equal counts mean that no two lines share a baseline and that no counted line is without
  // glyphs.
  EXPECT_EQ(static_cast<int>(Baselines(r).size()), Lines(r));
  for (float w : r.lineWidths) EXPECT_LE(w, 360.f + 0.01f);
  // The box stays 360 wide, so a single line wider than that shows that the box width no longer
  // limits the text.
  p.wrap = false;
  const TextLayoutResult one = LayoutText(p);
  EXPECT_EQ(Lines(one), 1);
  EXPECT_GT(one.size.x, 360.f);
  // Spaces take no glyph and no word is cut, so both layouts place the same 38 glyphs.
  EXPECT_EQ(r.glyphs.size(), one.glyphs.size());
  EXPECT_EQ(r.glyphs.size(), 38u);
}

// There is no space to break at, so the line breaks have to fall inside the word.
TEST_F(TextLayoutTest, BreaksAWordLongerThanTheLine) {
  TextLayoutParams p;
  p.text = "Supercalifragilisticexpialidocious";
  p.fontSize = 40;
  p.box = {200, 600};
  const TextLayoutResult r = LayoutText(p);
  EXPECT_GE(Lines(r), 3);
  for (float w : r.lineWidths) EXPECT_LE(w, 200.f + 0.01f);
}

TEST_F(TextLayoutTest, JapaneseLaysOutWithTheJapaneseFontAndWrapsBetweenCharacters) {
  FontLibrary& fonts = FontLibrary::Get();
  const int japanese = fonts.Face("Japanese");
  TextLayoutParams p;
  p.text = "ネットワークが不安定です。もう一度お試しください。";
  // Asking for the Latin font makes each glyph go through the fallback.
  p.font = "LatinBold";
  p.fontSize = 40;
  p.box = {300, 600};
  const TextLayoutResult r = LayoutText(p);
  // One glyph per code point, 25 here, is what lets the loop below use a glyph's position as an
  // index into the decoded text. A space would break that pairing, as it takes no glyph.
  ASSERT_EQ(r.glyphs.size(), DecodeUtf8(p.text).size());
  for (const LaidGlyph& g : r.glyphs) {
    EXPECT_EQ(g.face, japanese) << "the Latin font lacks kana, so the Japanese one draws them";
    // Index 0 is the font's missing-glyph box.
    EXPECT_NE(g.index, 0u);
  }
  EXPECT_GE(Lines(r), 3) << "no spaces, yet it wraps";
  for (float w : r.lineWidths) EXPECT_LE(w, 300.f + 0.01f);
  // The closing mark "。" never starts a line.
  const std::u32string cps = DecodeUtf8(p.text);
  // The inner loop stops at the last glyph of the current line and the increment after it steps
  // onto the next line. With seven glyphs in the first line, start runs from 0 to 6 and then
  // becomes 7.
  size_t start = 0;
  for (size_t line = 1; line < r.lineWidths.size(); ++line) {
    // Find the first glyph of each later line by its baseline.
    while (start + 1 < r.glyphs.size() && r.glyphs[start + 1].pen.y == r.glyphs[start].pen.y) ++start;
    ++start;
    ASSERT_LT(start, cps.size());
    EXPECT_NE(cps[start], U'。');
  }
  // Mixed text keeps Latin letters in the Latin font.
  p.text = "Lv.5 レベル";
  // The space has no glyph, so positions no longer match the text. The first and last glyphs are
  // still sure to be "L" and "ル".
  const TextLayoutResult mixed = LayoutText(p);
  EXPECT_NE(mixed.glyphs.front().face, japanese);
  EXPECT_EQ(mixed.glyphs.back().face, japanese);
}

TEST_F(TextLayoutTest, PreferredSizeGrowsWithTheTextAndTheSize) {
  Text t;
  t.Value = "Coins";
  const Vector2 a = t.PreferredSize();
  t.Value = "Coins and diamonds";
  const Vector2 b = t.PreferredSize();
  EXPECT_GT(b.x, a.x * 2);
  EXPECT_NEAR(b.y, a.y, 0.01f) << "one line either way";
  t.FontSize *= 2;
  EXPECT_NEAR(t.PreferredSize().x, b.x * 2, b.x * 0.02f) << "layout scales linearly with the size";
  // Wrapped at a width, it grows down instead.
  const Vector2 wrapped = t.PreferredSize(300);
  EXPECT_LE(wrapped.x, 300.f);
  // b.y * 2 is the height of one line at the doubled font size, so half as much again takes more
  // than one line.
  EXPECT_GT(wrapped.y, b.y * 2 * 1.5f);
  t.Value = "";
  // Empty text measures exactly zero, without the height of a blank line.
  EXPECT_EQ(t.PreferredSize(), Vector2(0, 0));
}

TEST_F(TextLayoutTest, BestFitShrinksUntilTheTextFits) {
  TextLayoutParams p;
  p.text = "Please update to the latest version from the store";
  p.fontSize = 80;
  p.box = {400, 120};
  p.bestFit = true;
  p.minFontSize = 10;
  const TextLayoutResult r = LayoutText(p);
  EXPECT_LT(r.fontSize, 80.f);
  EXPECT_GE(r.fontSize, 10.f);
  EXPECT_LE(r.size.y, 120.f + 0.01f);
  // One size up no longer fits: it is the largest that does.
  p.bestFit = false;
  // The search is held to a step of one unit: if it settles on 30, then 31 has to overflow the 120
  // height. Wrapping stays on, so the height is what gives way.
  p.fontSize = r.fontSize + 1;
  EXPECT_GT(LayoutText(p).size.y, 120.f);
  // Text that fits keeps its size.
  p.bestFit = true;
  p.fontSize = 20;
  // BestFit does not enlarge: 20 stays 20 although the box has room for more.
  EXPECT_EQ(LayoutText(p).fontSize, 20.f);
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheBox) {
  TextLayoutParams p;
  p.text = "OK";
  p.fontSize = 40;
  p.box = {500, 300};
  float lefts[3], baselines[3];
  for (int a = 0; a < 3; ++a) {
    p.alignX = a;
    p.alignY = a;
    const TextLayoutResult r = LayoutText(p);
    lefts[a] = r.glyphs.front().pen.x;
    baselines[a] = r.glyphs.front().pen.y;
    const float right = lefts[a] + r.lineWidths.front();
    const float expected[3] = {0.f, 500.f, 500.f};  // left edge, left + right, right edge
    const float got[3] = {lefts[a], lefts[a] + right, right};
    EXPECT_NEAR(got[a], expected[a], 0.01f) << "alignment " << a;
  }
  EXPECT_GT(baselines[0], baselines[1]);
  EXPECT_GT(baselines[1], baselines[2]);
  EXPECT_GT(baselines[2], 0.f) << "the lowest line's baseline leaves room for descenders";
}

TEST_F(TextLayoutTest, LineSpacingAndNewlinesStackLines) {
  TextLayoutParams p;
  p.text = "one\ntwo\nthree";
  p.fontSize = 40;
  p.box = {1000, 1000};
  const TextLayoutResult single = LayoutText(p);
  ASSERT_EQ(Lines(single), 3);
  p.lineSpacing = 2;
  const TextLayoutResult doubled = LayoutText(p);
  // The step is the distance from the first baseline down to the second. Both iterators must come
  // from the same temporary set, which lives until the end of the full expression, so they are
  // still valid when dereferenced.
  const float step1 = *Baselines(single).rbegin() - *std::next(Baselines(single).rbegin());
  const float step2 = *Baselines(doubled).rbegin() - *std::next(Baselines(doubled).rbegin());
  EXPECT_NEAR(step2, step1 * 2, 0.01f);
}

TEST(Utf8, DecodesAndReplacesMalformedBytes) {
  // One sequence of each length, from one to four bytes.
  EXPECT_EQ(DecodeUtf8("a\xC3\xA9\xE3\x81\x82\xF0\x9F\x90\x9C"),
            (std::u32string{U'a', 0xE9, 0x3042, 0x1F41C}));
  EXPECT_EQ(DecodeUtf8("\xC3"), std::u32string{0xFFFD}) << "cut short";
  EXPECT_EQ(DecodeUtf8("\xC0\xAF"), (std::u32string{0xFFFD, 0xFFFD})) << "overlong";
  // The three bytes would decode to U+D800. Each rejected byte gives its own replacement
  // character, and decoding resumes at the "x". That letter is not a hex digit, so it also ends
  // the \x80 escape; a letter from a to f would be swallowed by it.
  EXPECT_EQ(DecodeUtf8("\xED\xA0\x80x"), (std::u32string{0xFFFD, 0xFFFD, 0xFFFD, U'x'})) << "surrogate";
  EXPECT_EQ(DecodeUtf8("\xFFz"), (std::u32string{0xFFFD, U'z'}));
}

}  // namespace
}  // namespace af
