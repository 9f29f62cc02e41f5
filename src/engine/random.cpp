/*
 * Maps raw generator draws onto integer and float ranges.
 */
#include "engine/random.hpp"

namespace engine {

// `hi` is excluded; an empty range gives `lo` without a draw.
int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
  return lo + static_cast<int>(_gen() % span);
}

// The 24 bits kept fit a float exactly, so rounding never gives 1.
float Random::Value() {
  return static_cast<float>((_gen() >> 40) * (1.0 / 16777216.0));
}

float Random::Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

}  // namespace engine
