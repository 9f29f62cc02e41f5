#pragma once
#include "engine/math.hpp"

namespace physics {

/// Which wheels the engine drives.
enum class DrivenAxle { Front, Rear, All };

/// Geometry and tuning of a four-wheeled car. The car object's origin is on the ground under the
/// car's centre at rest; +z is forward, +x right, +y up. Read when the vehicle is built.
struct VehicleSettings {
  float WheelRadius = 0.31f;       ///< m
  float WheelWidth = 0.2f;         ///< m, for drawing
  float Wheelbase = 2.6f;          ///< m, front axle to rear axle
  float AxleCenterZ = 0.0f;        ///< m, z of the point halfway between the axles
  float FrontTrack = 1.5f;         ///< m, between the front wheel centres
  float RearTrack = 1.5f;          ///< m, between the rear wheel centres
  float SuspensionLength = 0.10f;  ///< m, from the body mount down to the wheel centre at rest
  float SuspensionFrequency = 1.6f;  ///< Hz, natural frequency of the body bouncing on its springs
  float BumpDamping = 0.35f;       ///< damping ratio while the spring compresses
  float ReboundDamping = 0.5f;     ///< damping ratio while it extends
  float AntiRoll = 0.6f;           ///< anti-roll bar stiffness as a share of the spring stiffness
  float RollInfluence = 0.35f;     ///< 0..1, how much tyre side forces roll the body (1 = fully)
  float TyreGrip = 1.0f;           ///< tyre friction coefficient (dry asphalt about 1)
  float RollingResistance = 0.012f;  ///< rolling resistance coefficient of the tyres
  float DragArea = 0.7f;           ///< m², drag coefficient times frontal area
  float BrakeDeceleration = 8.0f;  ///< m/s² the service brake can give at full pedal
  float BrakeBiasFront = 0.65f;    ///< share of the braking done by the front wheels
  float HandbrakeDeceleration = 4.0f;  ///< m/s² the parking brake gives through the rear wheels
  float EngineBraking = 0.3f;      ///< share of the drive force that slows the car above its speed limit
  DrivenAxle Driven = DrivenAxle::Front;
};

/// What the renderer and the game read about one wheel after each step.
struct WheelState {
  bool InContact = false;          ///< the tyre touches the ground
  float SteerAngle = 0.0f;         ///< degrees, positive to the right
  float SpinAngle = 0.0f;          ///< degrees rolled, positive rolling forward (0..360)
  float Compression = 0.0f;        ///< m the spring is compressed from its free length
  float Slip = 0.0f;               ///< 0..1, share of tyre grip in use (1: sliding or spinning)
  engine::Vec3 Position{0.0f};     ///< world centre of the wheel
  engine::Quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};  ///< world orientation (steer and spin included)
  engine::Vec3 ContactPoint{0.0f}; ///< world point where the tyre meets the ground
};

}  // namespace physics
