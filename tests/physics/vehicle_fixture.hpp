#pragma once
#include <cmath>
#include <ostream>
#include <string>

#include "physics/vehicle_controller.hpp"
#include "physics_fixture.hpp"

namespace physics_test {

/// The measurements of a test car.
struct CarShape {
  std::string Name;
  float Length, Width, Height, Mass, Wheelbase, Track, WheelRadius, Clearance, MaxSteer;
  physics::DrivenAxle Driven;
};

inline void PrintTo(const CarShape& s, std::ostream* os) { *os << s.Name; }

/// A small city car, a family saloon and a long van: three very different cars.
inline const CarShape kCarShapes[] = {
    {"city", 3.6f, 1.65f, 1.5f, 950.0f, 2.35f, 1.42f, 0.28f, 0.15f, 40.0f, physics::DrivenAxle::Front},
    {"saloon", 4.75f, 1.82f, 1.45f, 1500.0f, 2.82f, 1.56f, 0.32f, 0.14f, 37.0f, physics::DrivenAxle::Rear},
    {"van", 5.9f, 2.0f, 2.5f, 2600.0f, 3.66f, 1.72f, 0.36f, 0.18f, 35.0f, physics::DrivenAxle::Front},
};

/// The two drive profiles of a car: creeping with the gas released, driving with it held.
struct DriveProfile {
  float Forward, Reverse, Force, ForceToMaxSlip;
};
inline DriveProfile CreepProfile(const CarShape& s) { return {6.0f, 5.0f, 0.12f * s.Mass * 9.81f, 0.5f * s.Mass * 9.81f}; }
inline DriveProfile GasProfile(const CarShape& s) { return {40.0f, 15.0f, 0.3f * s.Mass * 9.81f, 0.5f * s.Mass * 9.81f}; }

struct VehicleFixture : PhysicsFixture {
  /// Builds a car standing at `position` (its origin on the ground) heading `yaw` degrees.
  physics::VehicleController* MakeCar(const CarShape& s, const Vec3& position, float yaw = 0.0f) {
    GameObject* car = Object("Car_" + s.Name, position, "Player");
    car->transform().SetLocalEulerAngles(Vec3(0, yaw, 0));
    auto* rb = AddBody(car, physics::BodyType::Dynamic, s.Mass);
    rb->CenterOfMass = Vec3(0, 0.3f * s.Height, 0);
    rb->ContinuousCollision = true;
    rb->AngularDrag = 0.0f;
    auto* body = AddBox(car, Vec3(s.Width, s.Height - s.Clearance, s.Length));
    body->Center = Vec3(0, s.Clearance + 0.5f * (s.Height - s.Clearance), 0);
    auto* vc = car->AddComponent<physics::VehicleController>();
    vc->Settings.WheelRadius = s.WheelRadius;
    vc->Settings.Wheelbase = s.Wheelbase;
    vc->Settings.FrontTrack = vc->Settings.RearTrack = s.Track;
    vc->Settings.Driven = s.Driven;
    vc->MaxSteerAngle = s.MaxSteer;
    Use(vc, CreepProfile(s));
    return vc;
  }
  static void Use(physics::VehicleController* vc, const DriveProfile& p) {
    vc->MaxSpeedForward = p.Forward;
    vc->MaxSpeedReverse = p.Reverse;
    vc->MaxDriveForce = p.Force;
    vc->DriveForceToMaxSlip = p.ForceToMaxSlip;
  }
  static Vec3 Pos(physics::VehicleController* vc) { return vc->transform().position(); }
  /// Runs until the car has settled on its springs.
  void Settle(double seconds = 2.0) { engine.RunSeconds(seconds); }
};

}  // namespace physics_test
