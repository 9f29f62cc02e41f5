/*
 * Rates a Parking win and keeps the best result of each level in the preference store.
 */
#include "game/data/parking_stars.hpp"

#include <algorithm>
#include <string>

#include "engine/prefs_store.hpp"

namespace {
std::string KeyOf(int level) { return ParkingStars::KeyPrefix + std::to_string(level); }
}  // namespace

double ParkingStars::ParSeconds(int bays) { return BaseSeconds + SecondsPerBay * std::max(bays, 1); }

int ParkingStars::Rate(double seconds, int bays, int contacts) {
  // With 3 bays the par is 25 + 20 * 3 = 85 seconds: a clean 80 earns 3 stars, a clean 100 earns
  // 2, and anything over 170 earns 1.
  const double par = ParSeconds(bays);
  if (contacts == 0 && seconds <= par) return 3;
  if (contacts <= 1 && seconds <= 2 * par) return 2;
  return 1;
}

int ParkingStars::Best(int level) { return std::clamp(engine::PlayerPrefs::GetInt(KeyOf(level)), 0, 3); }

void ParkingStars::Record(int level, int stars) {
  stars = std::clamp(stars, 1, 3);
  if (stars > Best(level)) engine::PlayerPrefs::SetInt(KeyOf(level), stars);
}
