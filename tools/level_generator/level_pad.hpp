#pragma once
#include "game/modes/level_file.hpp"

/// Levels whose lot lies beyond water: the lane runs over a speed pad onto a short ramp that
/// throws the car across to a landing at the lot's open near edge.
bool HasSpeedPadJump(int level);

/// The stretch before a lot that the jump takes, along the lane (+z), metres.
struct PadJumpLayout {
  /// Velocity change the pad gives, m/s: enough to carry any catalogue car across from a crawl.
  static constexpr double kForce = 9.0;
  static constexpr double kPadLength = 3.0;
  /// Between the pad's far end and the ramp's foot.
  static constexpr double kPadToRamp = 0.5;
  static constexpr double kRampLength = 4.0;
  static constexpr double kRampHeight = 0.6;
  /// The water, lip to landing.
  static constexpr double kGap = 3.5;
  /// From the water's far edge to the lot's near edge: the car lands and brakes here.
  static constexpr double kLanding = 9.0;
  /// Straight run-up before the pad, from the car's front.
  static constexpr double kRunUp = 8.0;

  /// Near end of the pad when the lot's near edge is at `lotZ`.
  static double PadNear(double lotZ) { return lotZ - kLanding - kGap - kRampLength - kPadToRamp - kPadLength; }
};

/// A speed pad `width` wide whose near end is at `nearZ`, centred on lane `x`, pushing along +z.
LevelObject SpeedPad(double x, double nearZ, double width);
/// A death zone (water) `width` by `length` metres centred on (x, z).
LevelObject WaterZone(double x, double z, double width, double length);
