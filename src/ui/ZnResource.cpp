/*
 * Prefixes each template path with the packaged root and forwards it to Resources, so Exists and
 * Instantiate look up the same path.
 */
#include "ui/ZnResource.h"

#include <string>

#include "platform/assets/Resources.h"

namespace af {

namespace {

// Every load source reads the packaged resources.
std::string PackagedPath(std::string_view path) {
  // "Prefabs/Popup" becomes "BuildIn/Prefabs/Popup"; the slash is added here, so callers pass
  // paths without a leading one.
  return std::string(ZnResource::BuildInRoot) + "/" + std::string(path);
}

}  // namespace

bool ZnResource::Exists(std::string_view path, LoadType) {
  return Resources::Exists(PackagedPath(path));
}

GameObject* ZnResource::Instantiate(std::string_view path, LoadType, Transform* parent) {
  return Resources::Instantiate(PackagedPath(path), parent);
}

void ZnResource::UnloadUnusedAssets() {
  Resources::UnloadUnused();
}

}  // namespace af
