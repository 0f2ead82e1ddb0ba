#pragma once
// The game's resource loader: templates by path from the packaged resources. Every load source
// reads the packaged "BuildIn" folder; the other sources are kept for the callers that name them.
#include <string_view>

namespace af {

class GameObject;
class Transform;

enum class LoadType { AssetBundle = 0, BuildIn = 1, Encrypt = 2, WorkSpace = 3 };

struct ZnResource {
  static constexpr std::string_view BuildInRoot = "BuildIn";
  // Whether the template exists.
  static bool Exists(std::string_view path, LoadType type = LoadType::BuildIn);
  // A new instance of the template under `parent` (its local layout kept); null when the template
  // cannot be loaded.
  static GameObject* Instantiate(std::string_view path, LoadType type, Transform* parent);
  // Lets go of templates no live object needs any more.
  static void UnloadUnusedAssets();
};

}  // namespace af
