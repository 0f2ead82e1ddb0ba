#pragma once
// Liveness token shared by an object and everything that refers to it across frames.
// A tween, timer or routine keeps a WeakLife of its target and stops once the target is gone.
#include <memory>

namespace af {

struct ObjectLife {
  bool alive = true;
};
using LifeToken = std::shared_ptr<ObjectLife>;
using WeakLife = std::weak_ptr<ObjectLife>;

inline bool IsAlive(const WeakLife& w) {
  auto p = w.lock();
  return p && p->alive;
}

}  // namespace af
