#pragma once
#include <string>

namespace sdk {

/// The content of one advertisement the local ad services show: made-up products of a made-up studio.
struct HouseAd {
  std::string Headline;
  std::string Body;
  std::string Icon;  ///< icon image name for the renderer
};

/// One of the house ads, chosen through the engine's random source (the first one when no engine runs).
const HouseAd& PickHouseAd();

}  // namespace sdk
