/*
 * Builds the planner's car from a catalogue entry, deriving the rear overhang from the other
 * lengths and turning degrees into radians.
 */
#include "autopilot/car_spec_geometry.hpp"

namespace autopilot {

CarGeometry GeometryOf(const CarSpec& model) {
  CarGeometry car;
  car.Length = model.Length;
  car.Width = model.Width;
  car.Wheelbase = model.Wheelbase;
  car.RearOverhang = model.Length - model.FrontOverhang - model.Wheelbase;
  car.MaxSteer = model.MaxSteerAngle * engine::kDeg2Rad;
  return car;
}

}  // namespace autopilot
