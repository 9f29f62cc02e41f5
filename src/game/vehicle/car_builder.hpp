#pragma once
#include "engine/game_object.hpp"
#include "game/vehicle/car_spec.hpp"

namespace physics {
class VehicleController;
}

/// Layer of every collider of a player's car, so sensors and queries can leave the car out.
inline constexpr int kCarLayer = 8;

/// Builds a car object tree from its catalogue entry under `parent` (nullptr: scene root), standing
/// with its origin on the ground at the parent's origin, facing +z:
/// the root ("Car_<id>", tag "Player") carries the dynamic Rigidbody, the body's BoxCollider and
/// the VehicleController on the gas-released profile; children are the corner probes
/// "ParkingPoint_FL/FR/RL/RR" (tag "ParkingPoint"), the front probe "CarHead", the platform
/// markers "ChipTop" (front axle) and "ChipBottom" (rear axle), the volume "CubeCollider" (all
/// trigger colliders tagged with their names), "CarCamera", "PointParking" with "Head", the
/// parking sensor points under "Sensors" (four on each bumper) and "DriverPivot" with a YawJoint.
engine::GameObject* BuildCarObject(const CarSpec& model, engine::GameObject* parent);

/// Sets the vehicle controller up for a catalogue car: wheels, axles, steering lock and its first
/// drive profile.
void ApplyCarSpec(physics::VehicleController& controller, const CarSpec& model);

/// Copies a drive profile into the vehicle controller.
void ApplyEngineConfig(physics::VehicleController& controller, const EngineConfig& config);
