#pragma once
// The live components of one type, for the few the engine looks up every frame (the cameras): a
// world search walks every object and every component, a cost that grows with the scene. Each
// component adds itself when it is made and leaves when it is freed; InWorldOrder gives exactly what
// World::FindObjectsOfType would (components not destroyed, on objects active in the hierarchy and
// not destroyed), in the same order.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace af {

template <class T>
class LiveList {
 public:
  void Add(T* component) { items_.push_back(component); }
  void Remove(T* component) { std::erase(items_, component); }

  std::vector<T*> InWorldOrder() const {
    std::vector<std::pair<std::pair<int64_t, int>, T*>> found;
    for (T* c : items_) {
      if (c->IsDestroyed()) continue;
      const GameObject& o = c->GetGameObject();
      if (o.IsDestroyed() || !o.ActiveInHierarchy()) continue;
      found.push_back({{o.WorldIndex(), PlaceOn(o, c)}, c});
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T*> out;
    out.reserve(found.size());
    for (const auto& f : found) out.push_back(f.second);
    return out;
  }

 private:
  static int PlaceOn(const GameObject& o, const Component* c) {
    for (int i = 0; i < o.ComponentCount(); ++i)
      if (o.GetComponentAt(i) == c) return i;
    return o.ComponentCount();
  }
  std::vector<T*> items_;
};

}  // namespace af
