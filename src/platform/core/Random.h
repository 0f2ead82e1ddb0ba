#pragma once
// Seeded random numbers. The same seed gives the same draws on every machine: the engine is
// mt19937_64, whose output the standard fixes, and the mapping to ranges is our own rather than the
// library's distributions, whose output differs between implementations.
#include <cassert>
#include <cstdint>
#include <random>
#include <type_traits>
#include <vector>

#include "platform/core/Types.h"

namespace af {

class Random {
 public:
  explicit Random(uint64_t seed = kDefaultSeed);

  // The process-wide generator; InitState reseeds it, e.g. from a test's fixed seed.
  static Random& Default();
  static void InitState(uint64_t seed);

  // A whole number from a to b, both included; the ends may come in either order.
  int Range(int a, int b);
  // Uniform on the closed interval between a and b: both ends can come out.
  float Range(float a, float b);
  // Uniform on [0, 1], both ends included.
  float Value();
  // A point in (or on) the unit ball / disc, uniform by area or volume.
  Vector3 InsideUnitSphere();
  Vector2 InsideUnitCircle();
  // A direction of length one.
  Vector3 OnUnitSphere();
  bool Chance(float probability) { return Value() < probability; }

  template <class T>
  const T& Choose(const std::vector<T>& items) {
    static_assert(!std::is_same_v<T, bool>, "std::vector<bool> hands out proxies, not references");
    assert(!items.empty() && "Random::Choose needs at least one item");
    return items[static_cast<std::size_t>(Range(0, static_cast<int>(items.size()) - 1))];
  }

  uint64_t NextU64() { return engine_(); }
  // Uniform on 0..bound, bound included, without the bias of a plain modulo.
  uint64_t Below(uint64_t boundInclusive);

  static constexpr uint64_t kDefaultSeed = 0x5eed'a17f'ea57ULL;

 private:
  std::mt19937_64 engine_;
};

}  // namespace af
