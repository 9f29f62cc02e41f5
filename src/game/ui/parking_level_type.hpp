#pragma once
#include "game/data/car_enum.hpp"

/// Which game type the current Parking level opens as, for the level grid and "next".
class ParkingLevelType {
public:
  /// Bonus when the bonus schedule has a level due at the current Parking level and the Bonus mode
  /// exists (its level manager is registered); Parking otherwise, so a missing mode never blocks the way.
  static CarEnum::GameType Current();
};
