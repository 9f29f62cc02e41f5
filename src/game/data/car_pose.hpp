#pragma once
#include "engine/math.hpp"

/// Where the player's car stands at the start of a level: world position (m) and Euler angles
/// (degrees, applied about z, then x, then y).
struct CarPose {
  engine::Vec3 Position{0.0f};
  engine::Vec3 EulerDegrees{0.0f};
};
