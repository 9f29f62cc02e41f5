/*
 * Builds the physical side of a car as an object tree: a root with the rigid body, its solid box
 * and the vehicle controller, then trigger probes and plain marker points below it. Heights count
 * from the ground and z from the middle of the car's length, so whatever belongs to the axles is
 * shifted by AxleCenterZ. ApplyCarSpec hands the first drive profile to ApplyEngineConfig, which
 * can also be called alone to swap profiles later.
 */
#include "game/vehicle/car_builder.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "physics/box_collider.hpp"
#include "physics/rigidbody.hpp"
#include "physics/sphere_collider.hpp"
#include "physics/vehicle_controller.hpp"
#include "physics/yaw_joint.hpp"

namespace {

using engine::GameObject;
using engine::Vec3;

// The layer is set here for the root and its descendants alike, so a query that skips kCarLayer
// misses the probes as well as the body.
GameObject* Child(GameObject* parent, const std::string& name, const Vec3& position, const std::string& tag = "Untagged") {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().localPosition = position;
  o->tag = tag;
  o->layer = kCarLayer;
  return o;
}

void TriggerSphere(GameObject* o, float radius) {
  auto* c = o->AddComponent<physics::SphereCollider>();
  c->Radius = radius;
  c->IsTrigger = true;
}

}  // namespace

// Wheel sizes, axles and steering lock are left alone, so a profile can change without repeating
// ApplyCarSpec.
void ApplyEngineConfig(physics::VehicleController& controller, const EngineConfig& config) {
  controller.MaxSpeedForward = config.MaxSpeedForward;
  controller.MaxSpeedReverse = config.MaxSpeedReverse;
  controller.MaxDriveForce = config.MaxDriverForce;
  controller.DriveForceToMaxSlip = config.DriverForceToMaxSlip;
}

void ApplyCarSpec(physics::VehicleController& controller, const CarSpec& model) {
  physics::VehicleSettings& s = controller.Settings;
  s.WheelRadius = model.WheelRadius;
  s.WheelWidth = 0.12f * model.Width;
  s.Wheelbase = model.Wheelbase;
  s.AxleCenterZ = model.AxleCenterZ();
  s.FrontTrack = s.RearTrack = model.Track;
  s.Driven = model.Driven;
  controller.MaxSteerAngle = model.MaxSteerAngle;
  // An entry without profiles leaves the controller's speed and force values as they were.
  if (!model.EngineConfigList.empty()) ApplyEngineConfig(controller, model.EngineConfigList[0]);
}

GameObject* BuildCarObject(const CarSpec& model, GameObject* parent) {
  const float halfL = 0.5f * model.Length, halfW = 0.5f * model.Width;
  const float bodyHeight = model.Height - model.RideHeight;
  const float axleMid = model.AxleCenterZ();
  // With a wheelbase of 2.6 m and the axle middle at 0.1, the axles stand at 1.4 and -1.2.
  const float frontAxle = axleMid + 0.5f * model.Wheelbase, rearAxle = axleMid - 0.5f * model.Wheelbase;

  GameObject* car = Child(parent, "Car_" + std::to_string(model.Id), Vec3(0.0f), "Player");
  auto* rb = car->AddComponent<physics::Rigidbody>();
  rb->Type = physics::BodyType::Dynamic;
  rb->Mass = model.Mass;
  // Lower than a real car's: a parking game car should never roll over on a kerb.
  rb->CenterOfMass = Vec3(0.0f, 0.3f * model.Height, axleMid);
  rb->ContinuousCollision = true;
  auto* body = car->AddComponent<physics::BoxCollider>();
  body->Size = Vec3(model.Width, bodyHeight, model.Length);
  // Height 1.5 and ride height 0.2 give a box 1.3 tall centred at 0.85, so it spans 0.2 to 1.5 and
  // stays clear of the ground.
  body->Center = Vec3(0.0f, model.RideHeight + 0.5f * bodyHeight, 0.0f);
  body->Friction = 0.4f;

  ApplyCarSpec(*car->AddComponent<physics::VehicleController>(), model);

  // Bay probes at the corners of the footprint, a little inside the bumpers.
  const float probeY = std::min(0.3f, 0.5f * model.Height);
  // x and z are signs that pick a corner. On a car 1.8 m wide a probe's centre is at 0.8 and its
  // 0.08 radius reaches 0.88, just inside the flank at 0.9.
  const struct {
    const char* name;
    float x, z;
  } corners[] = {{"ParkingPoint_FL", -1, 1}, {"ParkingPoint_FR", 1, 1}, {"ParkingPoint_RL", -1, -1}, {"ParkingPoint_RR", 1, -1}};
  for (const auto& c : corners)
    TriggerSphere(Child(car, c.name, Vec3(c.x * (halfW - 0.1f), probeY, c.z * (halfL - 0.1f)), "ParkingPoint"), 0.08f);
  TriggerSphere(Child(car, "CarHead", Vec3(0.0f, 0.5f, halfL - 0.15f), "CarHead"), 0.15f);
  TriggerSphere(Child(car, "ChipTop", Vec3(0.0f, model.RideHeight, frontAxle), "ChipTop"), 0.15f);
  TriggerSphere(Child(car, "ChipBottom", Vec3(0.0f, model.RideHeight, rearAxle), "ChipBottom"), 0.15f);
  auto* volume = Child(car, "CubeCollider", Vec3(0.0f), "CubeCollider")->AddComponent<physics::BoxCollider>();
  // 5 cm smaller than the solid box on each side, around the same centre, so this trigger lies
  // wholly inside the body.
  volume->Size = Vec3(model.Width - 0.1f, bodyHeight - 0.1f, model.Length - 0.1f);
  volume->Center = body->Center;
  volume->IsTrigger = true;

  Child(car, "CarCamera", Vec3(0.0f, 0.85f * model.Height, 0.1f * model.Length));
  GameObject* point = Child(car, "PointParking", Vec3(0.0f));
  Child(point, "Head", Vec3(0.0f, 0.5f, halfL));

  // Parking sensors as fitted to real bumpers: four across each, the outer pair near the corners.
  GameObject* sensors = Child(car, "Sensors", Vec3(0.0f));
  const float sensorY = model.RideHeight + std::min(0.35f, 0.3f * bodyHeight);
  const struct {
    const char* name;
    float x;
  } across[] = {{"LeftOuter", -0.40f}, {"LeftInner", -0.14f}, {"RightInner", 0.14f}, {"RightOuter", 0.40f}};
  for (const auto& a : across) {
    // Only the outer pair, at 0.40, passes the 0.3 test: on a 4.4 m car it sits at 2.12 and -2.12,
    // the inner pair at 2.2 and -2.2.
    const float inset = std::fabs(a.x) > 0.3f ? 0.08f : 0.0f;  // bumpers curve back at the corners
    Child(sensors, std::string("SensorFront") + a.name, Vec3(a.x * model.Width, sensorY, halfL - inset));
    Child(sensors, std::string("SensorRear") + a.name, Vec3(a.x * model.Width, sensorY, -halfL + inset));
  }

  // The driver sits on the left, a little behind the middle of the car.
  GameObject* pivot = Child(car, "DriverPivot", Vec3(-0.2f * model.Width, 0.8f * model.Height - 0.1f, axleMid - 0.05f * model.Length));
  pivot->AddComponent<physics::YawJoint>();
  return car;
}
