#pragma once
// An RGBA8 picture in memory, top row first.
#include <cstdint>
#include <string>
#include <vector>

namespace af {

struct Bitmap {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Pixels;  // Width * Height * 4 bytes

  const uint8_t* At(int x, int y) const { return &Pixels[(static_cast<size_t>(y) * Width + x) * 4]; }
};

// Writes the image as a PNG file; returns an error text, empty on success.
std::string WritePng(const Bitmap& image, const std::string& path);
// Reads a PNG file into RGBA8; returns an error text, empty on success.
std::string ReadPng(const std::string& path, Bitmap& out);

}  // namespace af
