#pragma once
// The FreeType side of the canvas texts: the font faces by name (loaded on first use from the
// packaged Fonts folder), glyph lookup with the fall back to the Japanese font, unhinted advances
// and kerning for layout, and glyph bitmaps rasterised into the shared atlas at a few pixel sizes.
// None of it needs GL.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/ui/GlyphAtlas.h"

namespace af {

class FontLibrary {
 public:
  // Per unit of font size: multiply by the size in canvas units.
  struct FaceMetrics {
    float ascender = 0.8f;
    float descender = -0.2f;
    float lineHeight = 1.f;
  };
  struct GlyphInfo {
    int face = -1;
    unsigned index = 0;
    float advance = 0.f;  // per unit of font size
  };
  struct Raster {
    bool valid = false;  // false for blank glyphs such as the space
    GlyphAtlas::Slot slot;
    int left = 0, top = 0;  // bitmap offset from the pen, in pixels at the rasterised size, y up
  };

  static FontLibrary& Get();
  ~FontLibrary();

  // The face of "Latin", "LatinBold" or "Japanese"; -1 when its file is missing (logged once).
  int Face(std::string_view name);
  FaceMetrics Metrics(int face);
  // The glyph of a code point in `face`, or in the Japanese face when a Latin face lacks it.
  GlyphInfo Glyph(int face, char32_t codePoint);
  float Kerning(int face, unsigned left, unsigned right);
  // The glyph drawn at `pixelSize`, placed in the atlas on first use.
  const Raster& Rasterize(int face, unsigned index, int pixelSize);
  // The outline of that glyph, `reach` pixels wide (at `pixelSize`, to a quarter pixel), as a
  // glyph of its own: the coverage the glyph would leave if drawn eight times, shifted by the reach
  // in the eight directions of the compass, one over the other. Drawn under the glyph in another
  // colour it outlines it in one quad instead of eight.
  const Raster& RasterizeOutline(int face, unsigned index, int pixelSize, float reach);
  GlyphAtlas& Atlas() { return atlas_; }

  // The rasterised size used for a glyph shown `pixels` high: a few fixed sizes, so that the atlas
  // holds each glyph a handful of times at most. Larger texts are scaled up from the largest.
  static int PixelBucket(float pixels);
  // For tests: which font file a face was loaded from.
  std::string FaceName(int face) const;

 private:
  FontLibrary();
  struct FaceEntry;
  int fallback(int face);
  // Drops the cached slots when the atlas has started over.
  void ForgetStaleSlots();

  void* library_ = nullptr;  // FT_Library, kept out of this header
  std::vector<std::unique_ptr<FaceEntry>> faces_;
  std::map<std::string, int, std::less<>> byName_;
  std::map<std::pair<int, char32_t>, GlyphInfo> glyphs_;
  std::map<std::tuple<int, unsigned, int>, Raster> rasters_;
  std::map<std::tuple<int, unsigned, int, int>, Raster> outlines_;  // by reach in quarter pixels
  uint64_t rasterGeneration_ = 0;
  GlyphAtlas atlas_;
};

}  // namespace af
