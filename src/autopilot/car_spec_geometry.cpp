#include "autopilot/car_spec_geometry.hpp"

namespace autopilot {

CarGeometry GeometryOf(const CarSpec& spec) {
  CarGeometry car;
  car.Length = spec.Length;
  car.Width = spec.Width;
  car.Wheelbase = spec.Wheelbase;
  car.RearOverhang = spec.Length - spec.FrontOverhang - spec.Wheelbase;
  car.MaxSteer = spec.MaxSteerAngle * engine::kDeg2Rad;
  return car;
}

}  // namespace autopilot
