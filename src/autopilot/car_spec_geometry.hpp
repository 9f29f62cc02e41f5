#pragma once
#include "autopilot/car_geometry.hpp"
#include "game/vehicle/car_spec.hpp"

namespace autopilot {

/// The planner's picture of a catalogue car: its box, wheelbase, rear overhang and full lock.
CarGeometry GeometryOf(const CarSpec& model);

}  // namespace autopilot
