#pragma once
#include "sdk/ad_types.hpp"

namespace sdk {

/// True with the given chance (0..1), drawn from the engine's random source; certain outcomes draw nothing.
bool RollChance(double chance);
/// A made-up revenue in US dollars for one impression of the format (a typical value, ±50 %).
double RollRevenue(AdFormat format);

}  // namespace sdk
