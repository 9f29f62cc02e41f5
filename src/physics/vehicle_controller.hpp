#pragma once
#include <array>
#include <memory>

#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "physics/physics_world.hpp"
#include "physics/vehicle_settings.hpp"

namespace physics {

class CarRaycaster;
class RaycastCar;
class Rigidbody;

/// The vehicle-physics component of a car: four raycast wheels on the dynamic Rigidbody of the
/// same object, turning throttle, brake, handbrake and steering inputs into tyre forces.
/// Disabled, it gives no drive, brake or steering force: the car rolls freely on its springs.
/// A braked car that has (almost) stopped is held by its brakes' static friction before each
/// step, so it neither creeps on flat ground nor slides down a slope the brakes can hold.
class VehicleController : public engine::Component, public StepListener {
public:
  VehicleController();
  ~VehicleController() override;

  /// -1 (full reverse drive) .. 1 (full forward drive).
  float Throttle = 0.0f;
  /// 0..1 of the service brake.
  float Brake = 0.0f;
  /// 0..1 of the parking brake (rear wheels).
  float Handbrake = 0.0f;
  /// -1 (full left) .. 1 (full right); clamped.
  float Steering = 0.0f;
  /// Steering angle at full lock, degrees (angle of a wheel at the middle of the front axle;
  /// each front wheel gets its own Ackermann angle around it).
  float MaxSteerAngle = 39.0f;
  /// Speed limit driving forward, km/h: the drive force fades out on approaching it.
  float MaxSpeedForward = 6.0f;
  /// Speed limit driving backward, km/h.
  float MaxSpeedReverse = 5.0f;
  /// Drive force at the driven wheels at full throttle, N (all driven wheels together).
  float MaxDriveForce = 1500.0f;
  /// Drive force at which the driven tyres reach full slip, N: the most they pass to the road;
  /// a demand above it only spins the wheels.
  float DriveForceToMaxSlip = 7000.0f;
  /// Geometry and tuning; read when the vehicle is built (call Rebuild after changing it).
  VehicleSettings Settings;

  /// Signed speed along the car's forward axis, km/h, relative to the ground it rides on.
  float SpeedKmh() const { return _speed * 3.6f; }
  /// Signed speed along the car's forward axis, m/s.
  float SpeedMs() const { return _speed; }
  /// Wheels front-left, front-right, rear-left, rear-right.
  const std::array<WheelState, 4>& Wheels() const { return _wheels; }
  /// Number of tyres touching the ground.
  int WheelsOnGround() const;
  /// Whether the brakes hold the car still right now.
  bool IsHolding() const { return _holding; }
  /// Builds the wheels again from Settings at the next step.
  void Rebuild();
  /// World position of the middle of the front axle (on the ground).
  engine::Vec3 FrontAxleCenter() const;

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void PrePhysicsStep(float dt) override;
  void PostPhysicsStep(float dt) override;
  void BodyRemoved(const Rigidbody& body) override;
  void WorldDestroyed() override;

private:
  friend class PhysicsWorld;
  void Build(PhysicsWorld& world, Rigidbody& body);
  void Drop();
  void ApplyInputs(float dt);
  void Hold(float dt);
  engine::Vec3 GroundVelocity(const engine::Vec3& point) const;

  PhysicsWorld* _world = nullptr;
  engine::Handle<Rigidbody> _body;
  std::unique_ptr<CarRaycaster> _raycaster;
  std::unique_ptr<RaycastCar> _car;
  engine::Vec3 _comOffset{0.0f};  // centre of mass in the car's frame
  float _restLength = 0.0f;       // spring free length, m
  float _speed = 0.0f;
  bool _holding = false;
  std::array<WheelState, 4> _wheels{};
};

}  // namespace physics
