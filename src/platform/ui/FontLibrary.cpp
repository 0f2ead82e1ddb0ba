#include "platform/ui/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cmath>
#include <filesystem>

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
  for (auto& f : faces_)
    if (f->face) FT_Done_Face(f->face);
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

int FontLibrary::Face(std::string_view name) {
  if (auto it = byName_.find(name); it != byName_.end()) return it->second;
  int id = -1;
  if (library_) {
    const std::filesystem::path dir = AppPaths::AssetsDir() / "Fonts";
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
      entry->metrics.lineHeight = (face->ascender - face->descender) / entry->unitsPerEm;
      id = static_cast<int>(faces_.size());
      faces_.push_back(std::move(entry));
      break;
    }
    if (id < 0) Log::Warn("font " + std::string(name) + " is missing in " + dir.string());
  }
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

int FontLibrary::fallback(int face) {
  const std::string& name = faces_[face]->name;
  if (name == "Japanese") return -1;
  return Face("Japanese");
}

FontLibrary::GlyphInfo FontLibrary::Glyph(int face, char32_t codePoint) {
  if (face < 0 || face >= static_cast<int>(faces_.size())) return {};
  const auto key = std::make_pair(face, codePoint);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  GlyphInfo info{face, FT_Get_Char_Index(faces_[face]->face, codePoint), 0.f};
  if (info.index == 0) {
    const int other = fallback(face);
    if (other >= 0)
      if (const FT_UInt index = FT_Get_Char_Index(faces_[other]->face, codePoint); index != 0)
        info = {other, index, 0.f};
  }
  FaceEntry& entry = *faces_[info.face];
  // Advances in font units, unhinted, so that a text lays out alike at every screen size.
  if (FT_Load_Glyph(entry.face, info.index, FT_LOAD_NO_SCALE) == 0)
    info.advance = static_cast<float>(entry.face->glyph->advance.x) / entry.unitsPerEm;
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
  for (int s : kSizes)
    if (pixels <= s * 1.05f) return s;
  return kSizes.back();
}

const FontLibrary::Raster& FontLibrary::Rasterize(int face, unsigned index, int pixelSize) {
  static const Raster kNone;
  if (face < 0 || face >= static_cast<int>(faces_.size())) return kNone;
  // A start over of the atlas leaves every cached slot pointing at someone else's pixels.
  if (rasterGeneration_ != atlas_.Generation()) {
    rasters_.clear();
    rasterGeneration_ = atlas_.Generation();
  }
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
    if (b.width > 0 && b.rows > 0 && b.pixel_mode == FT_PIXEL_MODE_GRAY) {
      const uint64_t generation = atlas_.Generation();
      raster.valid =
          atlas_.Add(b.buffer, static_cast<int>(b.width), static_cast<int>(b.rows), b.pitch, raster.slot);
      raster.left = g->bitmap_left;
      raster.top = g->bitmap_top;
      if (generation != atlas_.Generation()) {
        rasters_.clear();
        rasterGeneration_ = atlas_.Generation();
      }
    }
  }
  return rasters_.emplace(key, raster).first->second;
}

}  // namespace af
