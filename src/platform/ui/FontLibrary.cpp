/*
 * Loads font faces and turns code points into glyph indices, advances and atlas bitmaps. The calls
 * build on each other: Face gives an id, Glyph the face and index that hold a code point, and
 * Rasterize or RasterizeOutline a slot in the shared atlas. Results are cached in maps; the two
 * raster maps are good for one atlas generation only, so both rasterising methods call
 * ForgetStaleSlots before they read a cached slot. A returned Raster reference lasts until one of
 * them finds that the atlas has started over.
 */
#include "platform/ui/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/AppPaths.h"

namespace af {

struct FontLibrary::FaceEntry {
  std::string name;
  FT_Face face = nullptr;
  int currentPixelSize = 0;
  FaceMetrics metrics;
  float unitsPerEm = 1000.f;
};

FontLibrary& FontLibrary::Get() {
  static FontLibrary library;
  return library;
}

FontLibrary::FontLibrary() {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) Log::Error("FreeType did not start: texts are not drawn");
  library_ = lib;
}

FontLibrary::~FontLibrary() {
  // Faces go first: FT_Done_FreeType also frees the faces still open, and their pointers would
  // dangle.
  for (auto& f : faces_)
    if (f->face) FT_Done_Face(f->face);
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

int FontLibrary::Face(std::string_view name) {
  if (auto it = byName_.find(name); it != byName_.end()) return it->second;
  int id = -1;
  if (library_) {
    const std::filesystem::path dir = AppPaths::AssetsDir() / "Fonts";
    // The first file that exists and opens wins, so an unreadable .ttf still leaves .ttc and .otf
    // to try.
    for (const char* ext : {".ttf", ".ttc", ".otf"}) {
      const std::filesystem::path path = dir / (std::string(name) + ext);
      std::error_code ec;
      if (!std::filesystem::exists(path, ec)) continue;
      FT_Face face = nullptr;
      if (FT_New_Face(static_cast<FT_Library>(library_), path.c_str(), 0, &face) != 0) continue;
      auto entry = std::make_unique<FaceEntry>();
      entry->name = std::string(name);
      entry->face = face;
      entry->unitsPerEm = face->units_per_EM > 0 ? static_cast<float>(face->units_per_EM) : 1000.f;
      entry->metrics.ascender = face->ascender / entry->unitsPerEm;
      entry->metrics.descender = face->descender / entry->unitsPerEm;
      // The descender is negative below the baseline: 800 and -200 at 1000 units per em give a
      // line height of 1.
      entry->metrics.lineHeight = (face->ascender - face->descender) / entry->unitsPerEm;
      id = static_cast<int>(faces_.size());
      faces_.push_back(std::move(entry));
      break;
    }
    if (id < 0) Log::Warn("font " + std::string(name) + " is missing in " + dir.string());
  }
  // A failure is cached as -1 too, so the disk is not searched again for that name.
  byName_.emplace(std::string(name), id);
  return id;
}

std::string FontLibrary::FaceName(int face) const {
  return face >= 0 && face < static_cast<int>(faces_.size()) ? faces_[face]->name : std::string();
}

FontLibrary::FaceMetrics FontLibrary::Metrics(int face) {
  if (face < 0 || face >= static_cast<int>(faces_.size())) return {};
  return faces_[face]->metrics;
}

// Ends the chain at the Japanese face itself, and gives -1 as well when its file is missing.
int FontLibrary::fallback(int face) {
  const std::string& name = faces_[face]->name;
  if (name == "Japanese") return -1;
  return Face("Japanese");
}

FontLibrary::GlyphInfo FontLibrary::Glyph(int face, char32_t codePoint) {
  if (face < 0 || face >= static_cast<int>(faces_.size())) return {};
  // The key holds the face asked for, while the result names the face that has the glyph;
  // Rasterize needs that one.
  const auto key = std::make_pair(face, codePoint);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  GlyphInfo info{face, FT_Get_Char_Index(faces_[face]->face, codePoint), 0.f};
  if (info.index == 0) {
    const int other = fallback(face);
    if (other >= 0)
      if (const FT_UInt index = FT_Get_Char_Index(faces_[other]->face, codePoint); index != 0)
        info = {other, index, 0.f};
  }
  // The entry of info.face, since after a fall back the advance must be divided by the other
  // font's em. If neither font has the code point, index 0 stays, which is the font's
  // missing-glyph shape.
  FaceEntry& entry = *faces_[info.face];
  // Advances in font units, unhinted, so that a text lays out alike at every screen size.
  if (FT_Load_Glyph(entry.face, info.index, FT_LOAD_NO_SCALE) == 0)
    info.advance = static_cast<float>(entry.face->glyph->advance.x) / entry.unitsPerEm;
  // Makes the next Rasterize set the pixel size again.
  entry.currentPixelSize = 0;
  glyphs_.emplace(key, info);
  return info;
}

float FontLibrary::Kerning(int face, unsigned left, unsigned right) {
  if (face < 0 || face >= static_cast<int>(faces_.size())) return 0.f;
  FaceEntry& entry = *faces_[face];
  if (!FT_HAS_KERNING(entry.face)) return 0.f;
  FT_Vector v{0, 0};
  if (FT_Get_Kerning(entry.face, left, right, FT_KERNING_UNSCALED, &v) != 0) return 0.f;
  return static_cast<float>(v.x) / entry.unitsPerEm;
}

int FontLibrary::PixelBucket(float pixels) {
  static constexpr std::array<int, 12> kSizes{12, 16, 20, 24, 28, 32, 40, 48, 56, 64, 80, 96};
  // Up to 5% over a size still uses it: 20.5 gives 20, 22 gives 24, and 200 gives 96.
  for (int s : kSizes)
    if (pixels <= s * 1.05f) return s;
  return kSizes.back();
}

const FontLibrary::Raster& FontLibrary::Rasterize(int face, unsigned index, int pixelSize) {
  static const Raster kNone;
  if (face < 0 || face >= static_cast<int>(faces_.size())) return kNone;
  ForgetStaleSlots();
  const auto key = std::make_tuple(face, index, pixelSize);
  if (auto it = rasters_.find(key); it != rasters_.end()) return it->second;
  FaceEntry& entry = *faces_[face];
  Raster raster;
  if (entry.currentPixelSize != pixelSize) {
    FT_Set_Pixel_Sizes(entry.face, 0, static_cast<FT_UInt>(pixelSize));
    entry.currentPixelSize = pixelSize;
  }
  if (FT_Load_Glyph(entry.face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0) {
    const FT_GlyphSlot g = entry.face->glyph;
    const FT_Bitmap& b = g->bitmap;
    // A blank glyph leaves raster invalid but is cached below, so it is not rendered again.
    if (b.width > 0 && b.rows > 0 && b.pixel_mode == FT_PIXEL_MODE_GRAY) {
      const uint64_t generation = atlas_.Generation();
      raster.valid =
          atlas_.Add(b.buffer, static_cast<int>(b.width), static_cast<int>(b.rows), b.pitch, raster.slot);
      raster.left = g->bitmap_left;
      raster.top = g->bitmap_top;
      // If Add started the atlas over, the older rasters must go before this one is stored; its
      // own slot was placed afterwards and stays good.
      if (generation != atlas_.Generation()) ForgetStaleSlots();
    }
  }
  return rasters_.emplace(key, raster).first->second;
}

void FontLibrary::ForgetStaleSlots() {
  // A start over of the atlas leaves every cached slot pointing at someone else's pixels.
  if (rasterGeneration_ == atlas_.Generation()) return;
  // The glyphs_ map stays, since it holds indices and advances but no slots.
  rasters_.clear();
  outlines_.clear();
  rasterGeneration_ = atlas_.Generation();
}

namespace {

// A glyph's coverage (0 to 1) with a clear border of `pad` pixels around it (one is enough), read
// as a texture unit reads it: filtered between the four nearest pixels, and nothing outside the
// glyph's rectangle.
struct PaddedCoverage {
  int width, height, pad, stride;
  std::vector<float> cells;

  PaddedCoverage(const uint8_t* pixels, int width, int height, int pitch, int pad)
      : width(width), height(height), pad(pad), stride(width + 2 * pad) {
    // With width 3 and pad 1 the stride is 5, and pixel (0, 0) lands in cell 6.
    cells.assign(static_cast<size_t>(stride) * (height + 2 * pad), 0.f);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        cells[static_cast<size_t>(y + pad) * stride + x + pad] =
            static_cast<float>(pixels[static_cast<size_t>(y) * pitch + x]) / 255.f;
  }
  // At (x, y) in pixels of the glyph, pixel centres at +0.5.
  float At(float x, float y) const {
    if (x < 0.f || y < 0.f || x > static_cast<float>(width) || y > static_cast<float>(height)) return 0.f;
    // With pad 1, u and v are at least 0.5, so the casts round down, and the right and lower
    // neighbours still fall within the border. At x = 0, u is 0.5: half border, half first pixel.
    const float u = x - 0.5f + static_cast<float>(pad), v = y - 0.5f + static_cast<float>(pad);
    const int i = static_cast<int>(u), j = static_cast<int>(v);
    const float fu = u - static_cast<float>(i), fv = v - static_cast<float>(j);
    const float* row = &cells[static_cast<size_t>(j) * stride + i];
    return (row[0] * (1.f - fu) + row[1] * fu) * (1.f - fv) +
           (row[stride] * (1.f - fu) + row[stride + 1] * fu) * fv;
  }
};

}  // namespace

const FontLibrary::Raster& FontLibrary::RasterizeOutline(int face, unsigned index, int pixelSize,
                                                         float reach) {
  static const Raster kNone;
  // Rounding to quarters makes the reach a usable map key: 1.3 becomes 5 quarters, so r is 1.25
  // and margin 3. Below 0.125 it rounds to 0 and there is no outline.
  const int quarters = static_cast<int>(std::lround(std::clamp(reach, 0.f, 64.f) * 4.f));
  if (quarters <= 0) return kNone;
  ForgetStaleSlots();
  const auto key = std::make_tuple(face, index, pixelSize, quarters);
  if (auto it = outlines_.find(key); it != outlines_.end()) return it->second;
  // A copy, because ForgetStaleSlots below may clear the map that owns the original.
  const Raster glyph = Rasterize(face, index, pixelSize);
  if (!glyph.valid) return kNone;
  const float r = static_cast<float>(quarters) / 4.f;
  const int margin = static_cast<int>(std::ceil(r)) + 1;
  // The glyph's pixels, copied out: adding the outline may move or clear the atlas.
  const int gw = glyph.slot.width, gh = glyph.slot.height;
  const PaddedCoverage coverage(
      &atlas_.Pixels()[static_cast<size_t>(glyph.slot.y) * atlas_.Width() + glyph.slot.x], gw, gh,
      atlas_.Width(), 1);
  const int w = gw + 2 * margin, h = gh + 2 * margin;
  static constexpr float kDiagonal = 0.70710678f;
  static constexpr std::array<std::array<float, 2>, 8> kCompass{{{1.f, 0.f},
                                                                 {kDiagonal, kDiagonal},
                                                                 {0.f, 1.f},
                                                                 {-kDiagonal, kDiagonal},
                                                                 {-1.f, 0.f},
                                                                 {-kDiagonal, -kDiagonal},
                                                                 {0.f, -1.f},
                                                                 {kDiagonal, -kDiagonal}}};
  std::vector<uint8_t> outline(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float cx = static_cast<float>(x - margin) + 0.5f, cy = static_cast<float>(y - margin) + 0.5f;
      // Each shifted copy lets through 1 minus its coverage of what lies under it.
      float through = 1.f;
      // A copy shifted by d * r shows at (cx, cy) what the glyph has at that point minus the
      // shift. Two copies of coverage 0.5 let 0.25 through, which is stored as 191.
      for (const auto& d : kCompass) through *= 1.f - coverage.At(cx - d[0] * r, cy - d[1] * r);
      outline[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(std::lround((1.f - through) * 255.f));
    }
  Raster raster;
  raster.valid = atlas_.Add(outline.data(), w, h, w, raster.slot);
  // The bitmap grew by margin on each side, so its corner moves left and, with y up, higher; the
  // outline stays centred on the glyph.
  raster.left = glyph.left - margin;
  raster.top = glyph.top + margin;
  ForgetStaleSlots();
  return outlines_.emplace(key, raster).first->second;
}

}  // namespace af
