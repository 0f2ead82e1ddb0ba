#pragma once
// Sprite pictures by resource path ("Sprites/UI/coin" -> assets/Sprites/UI/coin.png), read once
// and kept with their size, so that layout (PreserveAspect) knows them headless and the GL side
// uploads each one once.
#include <cstdint>
#include <string>
#include <vector>

namespace af {

struct SpriteCache {
  struct Entry {
    std::string path;
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // RGBA8, top row first; the GL side may drop it after uploading
  };
  // The sprite's id, or -1 when its file cannot be read (logged once per path).
  static int Id(const std::string& path);
  static Entry* Get(int id);
  static void Clear();
};

}  // namespace af
