/*
 * Hands out shared materials from two caches, one keyed by resource path and one by the values of
 * an inline description. A miss in either builds the material through the same defaults, white and
 * lit. The caches hold owning references, so a material stays alive until UnloadUnused finds no
 * other owner or Clear drops the entry. Since callers share the objects, a change to one shows
 * wherever it is used.
 */
#include "platform/assets/MaterialLibrary.h"

#include <unordered_map>

#include "platform/assets/Resources.h"
#include "platform/core/Log.h"

namespace af {

namespace {

std::unordered_map<std::string, std::shared_ptr<Material>>& ByPath() {
  static std::unordered_map<std::string, std::shared_ptr<Material>> cache;
  return cache;
}
std::unordered_map<std::string, std::shared_ptr<Material>>& ByDescription() {
  static std::unordered_map<std::string, std::shared_ptr<Material>> cache;
  return cache;
}

std::shared_ptr<Material> Make(const PrefabProps& p) {
  auto material = std::make_shared<Material>(p.ColorValue("color", Color(1, 1, 1, 1)));
  material->Lit = p.Bool("lit", true);
  return material;
}

// The key uses the parsed values with defaults filled in, so leaving out "lit" and writing true
// give the same one. Plain white yields "1.000000,1.000000,1.000000,1.000000,lit".
std::string Key(const PrefabProps& p) {
  const Color c = p.ColorValue("color", Color(1, 1, 1, 1));
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
         std::to_string(c.a) + (p.Bool("lit", true) ? ",lit" : ",unlit");
}

template <class Map>
int DropUnused(Map& map) {
  int dropped = 0;
  for (auto it = map.begin(); it != map.end();) {
    // A count of 1 means the map is the last owner. erase returns the next entry, so the loop must
    // not advance again.
    if (it->second.use_count() == 1) {
      it = map.erase(it);
      ++dropped;
    } else {
      ++it;
    }
  }
  return dropped;
}

}  // namespace

std::shared_ptr<Material> MaterialLibrary::Default() {
  static const std::shared_ptr<Material> material = std::make_shared<Material>();
  return material;
}

std::shared_ptr<Material> MaterialLibrary::Load(std::string_view path) {
  const std::string key(path);
  if (auto it = ByPath().find(key); it != ByPath().end()) return it->second;
  auto document = Resources::LoadJson(path);
  if (!document || !document->IsObject()) {
    if (document) Log::Error("material " + key + " is not a JSON object");
    // The default is not stored under the failing path, so a later Load asks Resources again.
    return Default();
  }
  auto material = Make(PrefabProps(document.get()));
  ByPath().emplace(key, material);
  return material;
}

bool MaterialLibrary::Exists(std::string_view path) {
  std::error_code ec;
  // A cached path is answered without touching the disk, and the error code keeps a file system
  // failure from throwing.
  return ByPath().count(std::string(path)) || std::filesystem::is_regular_file(Resources::FileOf(path), ec);
}

std::shared_ptr<Material> MaterialLibrary::FromDescription(const PrefabProps& description) {
  const std::string key = Key(description);
  if (auto it = ByDescription().find(key); it != ByDescription().end()) return it->second;
  auto material = Make(description);
  ByDescription().emplace(key, material);
  return material;
}

int MaterialLibrary::UnloadUnused() {
  return DropUnused(ByPath()) + DropUnused(ByDescription());
}

void MaterialLibrary::Clear() {
  ByPath().clear();
  ByDescription().clear();
}

}  // namespace af
