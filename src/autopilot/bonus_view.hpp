#pragma once
#include "autopilot/license_view.hpp"
#include "autopilot/pose2.hpp"

#include <vector>

namespace autopilot {

/// What the autopilot sees of a running Bonus course, the way a player reads it: the gift boxes
/// still to collect, the death zones (water, drops) and where the enemy cars are now.
class BonusView {
public:
  /// The level in the scene is a Bonus course.
  static bool IsCourse();
  /// Boxes collected so far and in all.
  static int Collected();
  static int BoxCount();
  /// A box not yet collected: where it stands, and whether it is up on a deck that a lift serves.
  struct Box {
    Vec2 At{0.0f};
    bool UpALift = false;
  };
  /// The boxes not yet collected.
  static std::vector<Box> Boxes();
  /// The death zones of the course.
  static std::vector<LicenseView::Area> DeathZones();
  /// Ground positions (x, z) of the enemy cars now.
  static std::vector<Vec2> Enemies();
};

}  // namespace autopilot
