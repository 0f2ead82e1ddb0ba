#pragma once
// Fields of a prefab component that point at other objects of the same instance by path
// ("_yesBtn": "Window/YesButton"; "" is the instance's root). They are resolved once the whole
// instance is built; a path that names nothing usable is logged with the field's name and leaves the
// field empty. A field the file does not name is left as it is.
#include <string>
#include <vector>

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"

namespace af {

namespace prefab_fields {
inline GameObject* FindLogged(PrefabContext& ctx, const std::string& path, const char* field) {
  GameObject* obj = ctx.Find(path);
  if (!obj) Log::Error(std::string("prefab field ") + field + ": no object at \"" + path + "\"");
  return obj;
}
}  // namespace prefab_fields

// The object at the path in `field`.
inline void BindObject(PrefabContext& ctx, const PrefabProps& props, const char* field,
                       Ref<GameObject>& target) {
  if (!props.Has(field)) return;
  std::string path = props.String(field);
  ctx.AfterBuild([&ctx, &target, path, field] { target = prefab_fields::FindLogged(ctx, path, field); });
}

// The component T on the object at the path in `field`, or the first one below it.
template <class T>
void BindComponent(PrefabContext& ctx, const PrefabProps& props, const char* field, Ref<T>& target) {
  if (!props.Has(field)) return;
  std::string path = props.String(field);
  ctx.AfterBuild([&ctx, &target, path, field] {
    GameObject* obj = prefab_fields::FindLogged(ctx, path, field);
    T* c = obj ? obj->GetComponentInChildren<T>(true) : nullptr;
    if (obj && !c)
      Log::Error(std::string("prefab field ") + field + ": \"" + path + "\" has no such component");
    target = c;
  });
}

// The objects at the paths listed in `field`, in order; missing ones are logged and skipped.
inline void BindObjects(PrefabContext& ctx, const PrefabProps& props, const char* field,
                        std::vector<Ref<GameObject>>& target) {
  std::vector<std::string> paths = props.Strings(field);
  if (paths.empty()) return;
  ctx.AfterBuild([&ctx, &target, paths, field] {
    target.clear();
    for (const auto& path : paths)
      if (GameObject* obj = prefab_fields::FindLogged(ctx, path, field)) target.emplace_back(obj);
  });
}

// The components T at the paths listed in `field`, in order.
template <class T>
void BindComponents(PrefabContext& ctx, const PrefabProps& props, const char* field,
                    std::vector<Ref<T>>& target) {
  std::vector<std::string> paths = props.Strings(field);
  if (paths.empty()) return;
  ctx.AfterBuild([&ctx, &target, paths, field] {
    target.clear();
    for (const auto& path : paths) {
      GameObject* obj = prefab_fields::FindLogged(ctx, path, field);
      if (T* c = obj ? obj->GetComponentInChildren<T>(true) : nullptr) target.emplace_back(c);
    }
  });
}

}  // namespace af
