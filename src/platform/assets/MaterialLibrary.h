#pragma once
// Materials by resource path ("Materials/InGame/Block" -> assets/Materials/InGame/Block.json, with
// "color" and "lit") or by inline description, one shared object per path or description.
#include <memory>
#include <string_view>

#include "platform/assets/PrefabProps.h"
#include "platform/render/Material.h"

namespace af {

class MaterialLibrary {
 public:
  // The material of a path; a missing or broken file is logged once and gives the default.
  static std::shared_ptr<Material> Load(std::string_view path);
  static bool Exists(std::string_view path);
  // An inline material object ({"color": "#FFF", "lit": false}); equal descriptions share one.
  static std::shared_ptr<Material> FromDescription(const PrefabProps& description);
  // The white lit material that renderers use when they name none.
  static std::shared_ptr<Material> Default();

  static int UnloadUnused();
  static void Clear();
};

}  // namespace af
