#pragma once
// Sequence helpers: consecutive groups of a size, and one element drawn at random.
#include <algorithm>
#include <optional>
#include <vector>

#include "platform/core/Random.h"

namespace af {

struct LinqExt {
  // Groups of `size` consecutive elements, the last one possibly shorter; a size below 1 is
  // taken as 1 so the grouping always ends.
  template <class T>
  static std::vector<std::vector<T>> Chunks(const std::vector<T>& list, int size) {
    const size_t n = static_cast<size_t>(std::max(size, 1));
    std::vector<std::vector<T>> out;
    for (size_t i = 0; i < list.size(); i += n)
      out.emplace_back(list.begin() + i, list.begin() + std::min(list.size(), i + n));
    return out;
  }

  template <class T>
  static std::optional<T> RandomAt(const std::vector<T>& list) {
    if (list.empty()) return std::nullopt;
    return list[static_cast<size_t>(Random::Default().Range(0, static_cast<int>(list.size()) - 1))];
  }
};

}  // namespace af
