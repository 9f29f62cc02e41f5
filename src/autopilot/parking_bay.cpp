/*
 * Goal turns the bay's centre into a rear-axle pose for the planner; IsParked takes such a pose
 * and adds a heading check to Contains.
 */
#include "autopilot/parking_bay.hpp"

#include <cmath>

namespace autopilot {

PlanGoal ParkingBay::Goal(const CarGeometry& car) const {
  PlanGoal goal;
  goal.Pose = car.RearAxleFromCenter(Center, Yaw);
  goal.EitherHeading = !DirectionRequired;
  return goal;
}

bool ParkingBay::Contains(const CarGeometry& car, const Pose2& pose) const {
  const Pose2 frame{Center.x, Center.y, Yaw};
  for (const Vec2& c : car.Corners(pose)) {
    const Vec2 d = c - frame.Position();
    if (std::fabs(glm::dot(d, frame.Forward())) > Length * 0.5f) return false;
    if (std::fabs(glm::dot(d, frame.Side())) > Width * 0.5f) return false;
  }
  return true;
}

bool ParkingBay::IsParked(const CarGeometry& car, const Pose2& pose) const {
  if (!Contains(car, pose)) return false;
  // Wrapping matters near half a turn: yaws 3.1 and -3.1 differ by about 0.08, not 6.2.
  return !DirectionRequired || std::fabs(WrapAngle(pose.yaw - Yaw)) < 0.5f * engine::kPi;
}

}  // namespace autopilot
