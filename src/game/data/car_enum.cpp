/*
 * Turns game types and states into names, and names into game types, through tables indexed by
 * enum value; a changed enumerator needs the same change in its table and bounds.
 */
#include "game/data/car_enum.hpp"

#include <cstring>

namespace CarEnum {
namespace {
constexpr const char* kGameTypes[] = {"Parking", "License", "Vodid", "None", "Bonus"};
constexpr const char* kGameStates[] = {"None", "Play", "Revive", "EndGame"};
}  // namespace

const char* Name(GameType t) {
  const int i = static_cast<int>(t);
  return i >= 0 && i < 5 ? kGameTypes[i] : "None";
}

// The match is case-sensitive, name must not be null, and out keeps its value when nothing
// matches.
bool Parse(const char* name, GameType& out) {
  for (int i = 0; i < 5; ++i)
    if (std::strcmp(name, kGameTypes[i]) == 0) {
      out = static_cast<GameType>(i);
      return true;
    }
  return false;
}

const char* Name(GameState s) {
  const int i = static_cast<int>(s);
  return i >= 0 && i < 4 ? kGameStates[i] : "None";
}
}  // namespace CarEnum
