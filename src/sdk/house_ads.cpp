/*
 * Holds a fixed table of made-up advertisements and hands out a reference to one entry; the table
 * has static storage, so callers may keep the reference without owning or copying the entry.
 */
#include "sdk/house_ads.hpp"

#include "engine/engine.hpp"

namespace sdk {
namespace {
const HouseAd kHouseAds[] = {
    {"Harbor Drift", "Race the docks at dawn. Free to play.", "house_icon_harbor"},
    {"Tile Garden", "A calm puzzle for busy days.", "house_icon_garden"},
    {"Sky Courier", "Deliver parcels across floating towns.", "house_icon_courier"},
    {"Pocket Orchestra", "Make music with friends, anywhere.", "house_icon_orchestra"},
};
}  // namespace

const HouseAd& PickHouseAd() {
  constexpr int count = static_cast<int>(sizeof(kHouseAds) / sizeof(kHouseAds[0]));
  if (!engine::Engine::Exists()) return kHouseAds[0];
  return kHouseAds[engine::Engine::Get().random().Range(0, count)];
}

}  // namespace sdk
