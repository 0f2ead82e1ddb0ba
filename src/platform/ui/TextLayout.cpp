/*
 * Turns a string into positioned glyphs in a box. LayoutText decodes the text and builds one item
 * per character with its glyph and kerning, then LayoutAt breaks the items into lines and places
 * them for one font size. Item measures are per unit of font size, so the best-fit search can
 * reuse the same items at each size it tries. Coordinates have y up, so lines go down from the top
 * by lowering the baseline.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/FontLibrary.h"
#include "platform/ui/Utf8.h"

namespace af {

namespace {

struct Item {
  char32_t cp;
  FontLibrary::GlyphInfo glyph;
  float kern;  // with the previous item, per unit size
};

bool IsSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == 0x3000;
}

bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Closing marks and small kana stay with the character before them.
bool NoBreakBefore(char32_t c) {
  static constexpr char32_t kMarks[] = {U'、', U'。', U'，', U'．', U'」', U'』', U'）', U'】', U'！', U'？',
                                        U'ー', U'々', U'ぁ', U'ぃ', U'ぅ', U'ぇ', U'ぉ', U'っ', U'ゃ', U'ゅ',
                                        U'ょ', U'ァ', U'ィ', U'ゥ', U'ェ', U'ォ', U'ッ', U'ャ', U'ュ', U'ョ',
                                        U'.',  U',',  U'!',  U'?',  U')',  U':',  U';'};
  return std::find(std::begin(kMarks), std::end(kMarks), c) != std::end(kMarks);
}

struct Line {
  size_t begin, end;  // items [begin, end), trailing spaces dropped
  float width;        // per unit size
};

// Greedy breaking: items are added until one would pass maxWidth, then the line ends at the last
// allowed break. With advances of 1 and maxWidth 4, "ab cd" overflows at d, ends the first line
// after the space, trims it to "ab" and restarts at c. A maxWidth of 0 breaks only at newlines.
std::vector<Line> BreakLines(const std::vector<Item>& items, float maxWidth) {
  std::vector<Line> lines;
  const size_t n = items.size();
  if (n == 0) return lines;
  size_t start = 0;
  auto emit = [&](size_t begin, size_t end) {
    while (end > begin && IsSpace(items[end - 1].cp)) --end;
    float w = 0;
    // The first item's kerning belongs to a neighbour on the previous line, so it is left out.
    for (size_t k = begin; k < end; ++k) w += (k > begin ? items[k].kern : 0.f) + items[k].glyph.advance;
    lines.push_back({begin, end, w});
  };
  size_t i = 0;
  float x = 0;
  size_t lastBreak = 0;  // 0 = none in this line (a break at the line's start makes no line)
  while (i < n) {
    const char32_t cp = items[i].cp;
    if (cp == U'\n') {
      emit(start, i);
      start = ++i;
      x = 0;
      lastBreak = 0;
      continue;
    }
    const float w = (i > start ? items[i].kern : 0.f) + items[i].glyph.advance;
    // Requiring i > start puts at least one item on each wrapped line, so the loop advances even
    // when a glyph is wider than the box. Spaces may hang over the edge, as emit trims them.
    if (maxWidth > 0 && i > start && x + w > maxWidth && !IsSpace(cp)) {
      const size_t end = lastBreak > start ? lastBreak : i;
      emit(start, end);
      start = end;
      while (start < n && IsSpace(items[start].cp)) ++start;
      // Items after the break are measured again, since the new first one loses its kerning.
      i = start;
      x = 0;
      lastBreak = 0;
      continue;
    }
    x += w;
    const bool nextCjk = i + 1 < n && IsCjk(items[i + 1].cp);
    if (IsSpace(cp))
      lastBreak = i + 1;
    else if ((IsCjk(cp) || nextCjk) && i + 1 < n && !NoBreakBefore(items[i + 1].cp))
      lastBreak = i + 1;
    ++i;
  }
  // Also runs when the text ends in a newline, so "a\n" gives two lines, the second empty.
  emit(start, n);
  return lines;
}

TextLayoutResult LayoutAt(const std::vector<Item>& items, const FontLibrary::FaceMetrics& m,
                          const TextLayoutParams& p, float size) {
  TextLayoutResult r;
  r.fontSize = size;
  // The box is converted to per-unit widths: 480 at size 48 allows 10.
  const float maxWidth = p.wrap && p.box.x > 0 ? p.box.x / size : 0.f;
  const std::vector<Line> lines = BreakLines(items, maxWidth);
  const float lineStep = m.lineHeight * size * p.lineSpacing;
  // Line spacing acts only between lines: with a line height of 12, a step of 18 and three lines,
  // the height is 12 + 36 = 48.
  const float height =
      lines.empty() ? 0.f : m.lineHeight * size + lineStep * static_cast<float>(lines.size() - 1);
  float widest = 0;
  for (const Line& l : lines) widest = std::max(widest, l.width * size);
  r.size = {widest, height};
  // The top edge of the text block, from the box's bottom. For a box 100 high and text 40 high it
  // is 100 for upper, 40 for lower and 70 for middle.
  const float top = p.alignY == 0 ? p.box.y : p.alignY == 2 ? height : (p.box.y + height) * 0.5f;
  float baseline = top - m.ascender * size;
  for (const Line& l : lines) {
    const float w = l.width * size;
    float x = p.alignX == 0 ? 0.f : p.alignX == 2 ? p.box.x - w : (p.box.x - w) * 0.5f;
    for (size_t k = l.begin; k < l.end; ++k) {
      if (k > l.begin) x += items[k].kern * size;
      if (!IsSpace(items[k].cp))
        r.glyphs.push_back({items[k].glyph.face, items[k].glyph.index, {x, baseline}});
      x += items[k].glyph.advance * size;
    }
    r.lineWidths.push_back(w);
    baseline -= lineStep;
  }
  return r;
}

}  // namespace

TextLayoutResult LayoutText(const TextLayoutParams& p) {
  FontLibrary& fonts = FontLibrary::Get();
  const int face = fonts.Face(p.font);
  TextLayoutResult empty;
  empty.fontSize = p.fontSize;
  // Returning here also keeps a zero size out of LayoutAt, which divides by it.
  if (face < 0 || p.fontSize <= 0) return empty;
  const std::u32string cps = DecodeUtf8(p.text);
  std::vector<Item> items;
  items.reserve(cps.size());
  for (char32_t cp : cps) {
    if (cp == U'\r') continue;
    // A newline needs no glyph lookup; its index of 0 also keeps it out of kerning.
    Item item{cp, cp == U'\n' ? FontLibrary::GlyphInfo{face, 0, 0.f} : fonts.Glyph(face, cp), 0.f};
    // Kerning is looked up only between glyphs of one face, so none applies where the fallback
    // font takes over.
    if (!items.empty() && items.back().glyph.face == item.glyph.face && item.glyph.index &&
        items.back().glyph.index)
      item.kern = fonts.Kerning(item.glyph.face, items.back().glyph.index, item.glyph.index);
    items.push_back(item);
  }
  const FontLibrary::FaceMetrics metrics = fonts.Metrics(face);
  TextLayoutResult r = LayoutAt(items, metrics, p, p.fontSize);
  auto fits = [&](const TextLayoutResult& t) {
    // With wrapping on only the height decides, as the width is left to BreakLines. The small
    // margin absorbs rounding.
    return t.size.y <= p.box.y + 0.01f && (p.wrap || t.size.x <= p.box.x + 0.01f);
  };
  if (!p.bestFit || fits(r)) return r;
  // The largest whole size from MinFontSize up that fits; the minimum when none does.
  int lo = static_cast<int>(std::ceil(std::max(1.f, p.minFontSize)));
  int hi = static_cast<int>(std::floor(p.fontSize));
  TextLayoutResult best = LayoutAt(items, metrics, p, static_cast<float>(lo));
  if (!fits(best)) return best;
  ++lo;
  // Binary search, with best holding the largest size found to fit. It assumes that sizes below a
  // fitting one fit too. From 13 to 48 it tries 30 first, then goes on in 31 to 48 if that fits,
  // or 13 to 29 if not.
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    TextLayoutResult t = LayoutAt(items, metrics, p, static_cast<float>(mid));
    if (fits(t)) {
      best = std::move(t);
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return best;
}

}  // namespace af
