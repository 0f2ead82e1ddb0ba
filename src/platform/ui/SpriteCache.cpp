/*
 * Loads PNG files on first request and hands out small integer ids for them. Id looks the path up
 * or reads the file, and Get turns the id into its entry; both share one process-wide cache
 * without locking.
 */
#include "platform/ui/SpriteCache.h"

#include <map>
#include <memory>

#include "platform/core/Log.h"
#include "platform/render/Bitmap.h"
#include "platform/storage/AppPaths.h"

namespace af {

namespace {
struct Cache {
  // Held by pointer so that an Entry keeps its address when the vector grows.
  std::vector<std::unique_ptr<SpriteCache::Entry>> entries;
  std::map<std::string, int, std::less<>> ids;  // -1 for paths that failed
};
Cache& C() {
  static Cache c;
  return c;
}
}  // namespace

int SpriteCache::Id(const std::string& path) {
  Cache& c = C();
  if (auto it = c.ids.find(path); it != c.ids.end()) return it->second;
  Bitmap image;
  const std::string file = (AppPaths::AssetsDir() / (path + ".png")).string();
  const std::string error = ReadPng(file, image);
  int id = -1;
  if (error.empty()) {
    auto entry = std::make_unique<Entry>();
    entry->path = path;
    entry->width = image.Width;
    entry->height = image.Height;
    entry->pixels = std::move(image.Pixels);
    // Taken before the push, so the id is the entry's index.
    id = static_cast<int>(c.entries.size());
    c.entries.push_back(std::move(entry));
  } else {
    Log::Warn("sprite " + path + " not loaded: " + error);
  }
  // Failures are stored as well, so a missing file is not tried again until Clear.
  c.ids.emplace(path, id);
  return id;
}

SpriteCache::Entry* SpriteCache::Get(int id) {
  Cache& c = C();
  return id >= 0 && id < static_cast<int>(c.entries.size()) ? c.entries[id].get() : nullptr;
}

void SpriteCache::Clear() {
  // Frees the entries, so earlier Entry pointers dangle, and ids start again from 0.
  C() = Cache{};
}

}  // namespace af
