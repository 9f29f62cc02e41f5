#pragma once
#include "autopilot/car_geometry.hpp"
#include "autopilot/hybrid_a_star_planner.hpp"

namespace autopilot {

/// A marked parking bay: the rectangle the whole car must stand in.
struct ParkingBay {
  /// Middle of the bay, (x, z) metres.
  Vec2 Center{0.0f};
  /// Direction the car's front must face, radians.
  float Yaw = 0.0f;
  /// Size along Yaw, metres.
  float Length = 5.5f;
  /// Size across, metres.
  float Width = 2.6f;
  /// Whether the bay checks which way the car faces; without, either way counts.
  bool DirectionRequired = true;

  /// Planner goal that puts `car`'s box in the middle of the bay.
  PlanGoal Goal(const CarGeometry& car) const;
  /// Whether all four corners of `car` at rear-axle pose `pose` lie in the bay.
  bool Contains(const CarGeometry& car, const Pose2& pose) const;
  /// Whether the car at `pose` is parked: inside, and facing the right way when that is checked
  /// (front within 90 degrees of Yaw).
  bool IsParked(const CarGeometry& car, const Pose2& pose) const;
};

}  // namespace autopilot
