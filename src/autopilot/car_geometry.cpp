/*
 * Converts between the rear-axle pose and the car's box, and between steering angle and path
 * curvature by the bicycle model, where curvature is tan(steer) / Wheelbase.
 */
#include "autopilot/car_geometry.hpp"

#include <algorithm>
#include <cmath>

namespace autopilot {

// With the default car, 2.6 / tan(0.61) is about 3.7 m.
float CarGeometry::MinTurnRadius() const { return Wheelbase / std::tan(MaxSteer); }

float CarGeometry::MaxCurvature() const { return std::tan(MaxSteer) / Wheelbase; }

Vec2 CarGeometry::Center(const Pose2& rearAxle) const { return rearAxle.Local(CenterOffset(), 0.0f); }

// Inverse of Center: steps back along the heading by CenterOffset, 1.3 m for the default car.
Pose2 CarGeometry::RearAxleFromCenter(Vec2 center, float yaw) const {
  const Vec2 p = center - HeadingVector(yaw) * CenterOffset();
  return {p.x, p.y, WrapAngle(yaw)};
}

// For the default car without inflation, the box runs from 0.85 m behind the axle to 3.45 m ahead.
std::array<Vec2, 4> CarGeometry::Corners(const Pose2& rearAxle, float inflate) const {
  const float front = Length - RearOverhang + inflate;
  const float rear = -RearOverhang - inflate;
  const float half = Width * 0.5f + inflate;
  return {rearAxle.Local(front, half), rearAxle.Local(front, -half), rearAxle.Local(rear, -half),
          rearAxle.Local(rear, half)};
}

float CarGeometry::SteerForCurvature(float curvature) const {
  return std::clamp(std::atan(Wheelbase * curvature), -MaxSteer, MaxSteer);
}

float CarGeometry::CurvatureForSteer(float steer) const { return std::tan(steer) / Wheelbase; }

}  // namespace autopilot
