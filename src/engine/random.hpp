#pragma once
#include <cstdint>
#include <random>

namespace engine {

/// The one seedable random source of the game; seeded runs repeat exactly.
class Random {
public:
  explicit Random(std::uint64_t seed = 1) : _gen(seed) {}
  void Seed(std::uint64_t seed) { _gen.seed(seed); }
  /// Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  /// Float in [min, max].
  float Range(float min, float max);
  /// Float in [0, 1).
  float Value();
  bool Chance(float probability) { return Value() < probability; }

private:
  std::mt19937_64 _gen;
};

}  // namespace engine
