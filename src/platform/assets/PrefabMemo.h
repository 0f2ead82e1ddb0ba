#pragma once
// What factories work out once per prefab and reuse for every instance (a mesh built from its
// descriptor, a material looked up by name), kept by the loaded prefab and dropped with it. Keys
// are the addresses of the prefab's own JSON values, which live exactly as long as this memo.
#include <memory>
#include <unordered_map>
#include <utility>

namespace af {

class PrefabMemo {
 public:
  // The value stored under `key`, built by `build` (returning std::shared_ptr<T>) on first use.
  template <class T, class Build>
  std::shared_ptr<T> Get(const void* key, Build&& build) {
    auto it = values_.find(key);
    if (it != values_.end()) return std::static_pointer_cast<T>(it->second);
    std::shared_ptr<T> value = std::forward<Build>(build)();
    values_.emplace(key, value);
    return value;
  }
  void Clear() { values_.clear(); }

 private:
  std::unordered_map<const void*, std::shared_ptr<void>> values_;
};

}  // namespace af
