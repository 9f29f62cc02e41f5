/*
 * Rolls ad outcomes and revenues with the engine's random source, falling back to fixed results
 * while no engine exists.
 */
#include "sdk/ad_dice.hpp"

#include "engine/engine.hpp"

namespace sdk {
namespace {
double TypicalRevenue(AdFormat format) {
  switch (format) {
    case AdFormat::Rewarded: return 0.012;
    case AdFormat::Interstitial: return 0.006;
    case AdFormat::Banner: return 0.0004;
    case AdFormat::MRec: return 0.0008;
    case AdFormat::AppOpen: return 0.004;
    case AdFormat::Native: return 0.001;
  }
  return 0;
}
}  // namespace

bool RollChance(double chance) {
  if (chance >= 1) return true;
  if (chance <= 0) return false;
  return engine::Engine::Exists() && engine::Engine::Get().random().Chance(static_cast<float>(chance));
}

double RollRevenue(AdFormat format) {
  // A rewarded ad's 0.012 becomes 0.006 to 0.018; without an engine the factor 1 leaves it at
  // 0.012.
  const double spread = engine::Engine::Exists() ? engine::Engine::Get().random().Range(0.5f, 1.5f) : 1.0;
  return TypicalRevenue(format) * spread;
}

}  // namespace sdk
