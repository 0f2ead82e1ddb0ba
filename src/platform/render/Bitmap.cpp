/*
 * Converts between in-memory RGBA pictures and PNG files through libpng's simplified API. Both
 * functions report failure as text and treat an empty string as success.
 */
#include "platform/render/Bitmap.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace af {

std::string WritePng(const Bitmap& image, const std::string& path) {
  // The cast widens the product before it can overflow an int; a 2 by 3 picture must hold exactly
  // 24 bytes, since libpng reads that many without knowing the vector's size.
  if (image.Width <= 0 || image.Height <= 0 ||
      image.Pixels.size() != static_cast<size_t>(image.Width) * image.Height * 4)
    return "empty or malformed image";
  // Written beside the target and renamed, so a failed write never leaves half a file.
  const std::string tmp = path + ".tmp";
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.Width);
  png.height = static_cast<png_uint_32>(image.Height);
  png.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&png, tmp.c_str(), 0, image.Pixels.data(), 0, nullptr)) {
    std::string err = png.message;
    std::remove(tmp.c_str());
    return "cannot write " + path + ": " + err;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) return "cannot write " + path + ": " + ec.message();
  return {};
}

std::string ReadPng(const std::string& path, Bitmap& out) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return "cannot read " + path + ": " + png.message;
  // Set after the header is read, so libpng converts whatever the file holds to RGBA, and before
  // PNG_IMAGE_SIZE, which depends on it.
  png.format = PNG_FORMAT_RGBA;
  out.Width = static_cast<int>(png.width);
  out.Height = static_cast<int>(png.height);
  out.Pixels.resize(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, out.Pixels.data(), 0, nullptr)) {
    std::string err = png.message;
    png_image_free(&png);
    return "cannot read " + path + ": " + err;
  }
  return {};
}

}  // namespace af
