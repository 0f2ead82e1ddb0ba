/*
 * Packs glyph bitmaps left to right on shelves stacked downwards. Add asks Place for a free spot;
 * if there is none it grows the picture or, at full size, clears it, and tries once more before it
 * copies the rows in.
 */
#include "platform/ui/GlyphAtlas.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace af {

namespace {
constexpr int kPad = 1;  // a clear border, so that filtering never bleeds a neighbour in
}

GlyphAtlas::GlyphAtlas(int size, int maxSize)
    : width_(size),
      height_(size),
      maxSize_(std::max(size, maxSize)),
      pixels_(static_cast<size_t>(size) * size) {}

void GlyphAtlas::Clear() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  ++generation_;
  ++version_;
}

bool GlyphAtlas::Place(int width, int height, Slot& slot) {
  // The clear border is counted on the right and below only; the left and upper neighbours bring
  // their own.
  const int w = width + kPad, h = height + kPad;
  if (shelfX_ + w > width_) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h > height_ || w > width_) return false;
  slot = {shelfX_, shelfY_, width, height};
  shelfX_ += w;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

bool GlyphAtlas::Add(const uint8_t* bitmap, int width, int height, int pitch, Slot& slot) {
  if (!Place(width, height, slot)) {
    if (width_ < maxSize_) {
      // Growing keeps every slot where it was; only uvs made for the old size go stale.
      const int size = std::min(width_ * 2, maxSize_);
      std::vector<uint8_t> grown(static_cast<size_t>(size) * size);
      for (int y = 0; y < height_; ++y)
        std::memcpy(&grown[static_cast<size_t>(y) * size], &pixels_[static_cast<size_t>(y) * width_], width_);
      pixels_ = std::move(grown);
      shelfY_ += shelfHeight_;
      shelfX_ = 0;
      shelfHeight_ = 0;
      // Set last, because the copy above reads rows of the old width.
      width_ = height_ = size;
      ++version_;
    } else {
      // Discards every slot handed out before, which the new generation tells their holders.
      Clear();
    }
    if (!Place(width, height, slot)) {
      slot = {};
      return false;
    }
  }
  for (int y = 0; y < height; ++y)
    std::memcpy(&pixels_[static_cast<size_t>(slot.y + y) * width_ + slot.x],
                bitmap + static_cast<std::ptrdiff_t>(y) * pitch, width);
  ++version_;
  return true;
}

}  // namespace af
