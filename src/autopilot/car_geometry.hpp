#pragma once
#include "autopilot/pose2.hpp"

#include <array>

namespace autopilot {

/// Size and steering of a car as the planner sees it. Poses of the car are poses of the middle of
/// its rear axle, the point a car-like vehicle turns about.
struct CarGeometry {
  /// Bumper to bumper, metres.
  float Length = 4.3f;
  /// Side to side without mirrors, metres.
  float Width = 1.8f;
  /// Front axle to rear axle, metres.
  float Wheelbase = 2.6f;
  /// Rear axle to the rear bumper, metres.
  float RearOverhang = 0.85f;
  /// Largest road-wheel steering angle, radians (same both ways).
  float MaxSteer = 0.61f;

  bool operator==(const CarGeometry&) const = default;

  /// Smallest turning radius of the rear axle, metres.
  float MinTurnRadius() const;
  /// Largest curvature of the rear axle's path, 1/m.
  float MaxCurvature() const;
  /// Distance from the rear axle forward to the middle of the car's box, metres.
  float CenterOffset() const { return Length * 0.5f - RearOverhang; }
  /// Middle of the car's box, (x, z) metres, for a rear-axle pose.
  Vec2 Center(const Pose2& rearAxle) const;
  /// Rear-axle pose of a car whose box middle is at `center` with heading `yaw` radians.
  Pose2 RearAxleFromCenter(Vec2 center, float yaw) const;
  /// Corners of the box grown by `inflate` metres on every side: front +x side, front -x side,
  /// rear -x side, rear +x side.
  std::array<Vec2, 4> Corners(const Pose2& rearAxle, float inflate = 0.0f) const;
  /// Steering angle in radians that makes the rear axle follow `curvature` 1/m, clamped to MaxSteer.
  float SteerForCurvature(float curvature) const;
  /// Curvature in 1/m of the rear axle's path for a steering angle in radians.
  float CurvatureForSteer(float steer) const;
};

}  // namespace autopilot
