#pragma once
#include <string>
#include <vector>

#include "game/modes/level_file.hpp"

/// The footprint a level is proven against: the largest car of the catalogue, turning no tighter
/// than its minimum radius.
struct DesignCar {
  /// Body length, metres.
  double Length = 5.3;
  /// Body width, metres.
  double Width = 2.0;
  /// Distance from the body's centre back to the rear axle, metres.
  double RearAxle = 1.75;
  /// Smallest path radius of the rear axle's centre, metres.
  double MinRadius = 6.0;
};

/// Where the design car stands: its rear axle's centre (x, z) on the ground and its yaw in degrees.
struct CarPose {
  double X = 0.0;
  double Z = 0.0;
  double Yaw = 0.0;
};

/// An upright rectangle on the ground plane: centre, half extents along its local x and z, yaw in degrees.
struct Rect2 {
  double X = 0.0, Z = 0.0;
  double HalfX = 0.5, HalfZ = 0.5;
  double Yaw = 0.0;
};

/// Proves that a level can be won by the design car: the start pose is clear, every bay is clear of
/// obstacles and wide and long enough, and the level's route drives from the start into each bay in
/// order without touching anything and ends each bay with the car inside it, facing as demanded.
class LevelFeasibility {
public:
  /// Clearance kept between the moving car and any obstacle, metres.
  static constexpr double kClearance = 0.15;
  /// Least room beside the car in a bay (both sides together), metres.
  static constexpr double kMinWidthMargin = 0.45;
  /// Least room before and behind the car in a bay (together), metres.
  static constexpr double kMinLengthMargin = 0.3;
  /// How far inside the bay the car's corner probes must be, metres.
  static constexpr double kProbeInset = 0.05;

  explicit LevelFeasibility(const LevelDefinition& level, DesignCar car = {});

  /// "" when the level is feasible, else the first problem found.
  std::string Check() const;
  /// Drives `moves` from `start`, checking every sampled pose; "" when all are clear. `end` gets
  /// the pose after the last move; P moves check the bay `nextBay` (and advance it).
  std::string Sweep(CarPose start, const std::vector<LevelRouteMove>& moves, CarPose* end, int* nextBay) const;
  /// The car's body (not inflated) at a pose.
  Rect2 Body(const CarPose& pose) const;
  /// Whether the body at `pose`, grown by `clearance`, touches no obstacle and stays on the ground.
  bool Clear(const CarPose& pose, double clearance = kClearance) const;
  /// "" when the car at `pose` is parked correctly in `bay`, else why not.
  std::string ParkedIn(const CarPose& pose, const LevelBay& bay) const;
  /// The rear-axle pose of the level's start.
  CarPose StartPose() const;
  /// The pose after driving `fraction` (0..1) of a move.
  static CarPose Advance(const CarPose& pose, const LevelRouteMove& move, double fraction);
  /// The death zone (water, a drop) the body at `pose` lies on where no speed pad throws it
  /// across, or -1: a pad carries the car over the water ahead of it when it drives straight along
  /// the pad's heading within the pad's width.
  int DeathZoneUnder(const CarPose& pose) const;
  /// Whether two rectangles overlap after growing the first by `grow`.
  static bool Overlap(const Rect2& a, const Rect2& b, double grow = 0.0);

private:
  LevelDefinition _level;
  DesignCar _car;
  std::vector<Rect2> _solids;  // obstacles that end a run when touched
  std::vector<std::string> _solidNames;
  std::vector<Rect2> _deathZones;
  std::vector<std::string> _deathZoneNames;
  std::vector<Rect2> _speedPads;
};
