#pragma once
#include <array>
#include <functional>

#include "engine/math.hpp"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

namespace physics {

class PhysicsWorld;
class Rigidbody;

/// Wheel rays for a car: ignore the car's own colliders and triggers, keep the layer rules,
/// and remember what each ray hit.
class CarRaycaster : public btVehicleRaycaster {
public:
  CarRaycaster(PhysicsWorld& world, const Rigidbody& body) : _world(world), _body(body) {}
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;
  /// The object the last ray hit (nullptr on a miss).
  const btCollisionObject* LastHit = nullptr;

private:
  PhysicsWorld& _world;
  const Rigidbody& _body;
};

/// btRaycastVehicle with its suspension and rays, and tyre forces of this game: measured against
/// the ground the wheel stands on (moving platforms included), a Coulomb brake, rolling
/// resistance, a friction circle per tyre and anti-roll bars.
class RaycastCar : public btRaycastVehicle {
public:
  static constexpr int kWheels = 4;
  /// Velocity of the ground at a world point under a wheel (hit object may be null).
  using GroundVelocity = std::function<btVector3(const btCollisionObject* ground, const btVector3& point)>;

  RaycastCar(const btVehicleTuning& tuning, btRigidBody* chassis, CarRaycaster* raycaster)
      : btRaycastVehicle(tuning, chassis, raycaster), _raycaster(raycaster) {}

  void updateVehicle(btScalar step) override;
  void updateFriction(btScalar step) override;

  /// Drive force per wheel this step, N along the wheel's heading.
  std::array<float, kWheels> DriveForce{};
  /// Brake force limit per wheel this step, N (rolling resistance included).
  std::array<float, kWheels> BrakeForce{};
  /// Anti-roll bar stiffness per axle (front, rear), N per metre of compression difference.
  std::array<float, 2> AntiRoll{};
  /// Share of grip in use per wheel after the last step.
  std::array<float, kWheels> GripUsed{};
  /// What each wheel stands on after the last step (nullptr: nothing or not in contact).
  std::array<const btCollisionObject*, kWheels> Ground{};
  GroundVelocity GroundVelocityAt;

private:
  btVector3 GroundVel(int wheel, const btVector3& point) const;
  CarRaycaster* _raycaster;
};

}  // namespace physics
