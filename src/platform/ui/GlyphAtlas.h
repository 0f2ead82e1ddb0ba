#pragma once
// The single-channel picture that holds every rasterised glyph, packed in shelves. When it is full
// it first grows (slots stay, uvs made for the old size go stale), then starts over (its
// generation changes and every slot is gone), so holders of slots or uvs know to look again.
#include <cstdint>
#include <vector>

namespace af {

class GlyphAtlas {
 public:
  struct Slot {
    int x = 0, y = 0, width = 0, height = 0;
  };

  explicit GlyphAtlas(int size = 1024, int maxSize = 2048);

  // Copies a `width` x `height` coverage bitmap (rows `pitch` bytes apart) in; false when the
  // bitmap cannot fit even an empty atlas.
  bool Add(const uint8_t* bitmap, int width, int height, int pitch, Slot& slot);

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  // Changes whenever old slots stop being valid (a start over, not a growth).
  uint64_t Generation() const { return generation_; }
  // Changes whenever a pixel changes; the GL side uploads when it differs from what it has.
  uint64_t Version() const { return version_; }
  void Clear();

 private:
  bool Place(int width, int height, Slot& slot);

  int width_, height_, maxSize_;
  std::vector<uint8_t> pixels_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  uint64_t generation_ = 1;
  uint64_t version_ = 1;
};

}  // namespace af
