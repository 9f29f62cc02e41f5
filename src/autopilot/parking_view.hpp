#pragma once
#include "engine/game_object.hpp"
#include "autopilot/pose2.hpp"
#include "game/modes/level_file.hpp"

#include <vector>

namespace autopilot {

/// What the autopilot sees of a running Parking or License level, read the way a player reads it: the level
/// it stands in, which painted bay is lit (orange: park here; green: parked correctly), and the
/// intro's play button while the intro is up.
class ParkingView {
public:
  /// State of one bay as its paint shows it.
  enum class BayLight { Idle, Waiting, Parked };

  /// The definition of the level in the scene, nullptr when none is loaded.
  static const LevelDefinition* Level();
  /// Id of the lit bay (orange or green), -1 when none is lit.
  static int CurrentBay();
  /// How a bay's paint shows it now; Idle when the bay is not in the scene.
  static BayLight Light(int bayId);
  /// Whether every bay of the level has been passed (a Parking level is won; a test goes on to its
  /// finish); in a city, whether the fare's destination has been passed.
  static bool AllPassed();
  /// Whether the running level is a city of taxi fares (one destination at a time).
  static bool IsCity();
  /// Corners (x, z) of the route line the car shows, from its front to the destination; empty
  /// when it shows none.
  static std::vector<Vec2> Route();
  /// What starts the run: the NEXT button of first-play pages over the intro, else the intro's play
  /// button while it is shown; nullptr for neither.
  static engine::GameObject* PlayButton();
};

}  // namespace autopilot
