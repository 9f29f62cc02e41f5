#pragma once
#include <string>

#include "engine/math.hpp"
#include "game/vehicle/car_spec.hpp"

namespace engine {
class GameObject;
}

/// What a car model looks like: its style, size in metres and colours.
struct CarLook {
  BodyStyle Style = BodyStyle::Saloon;
  float Length = 4.5f, Width = 1.8f, Height = 1.45f;
  float Wheelbase = 2.7f, Track = 1.55f, WheelRadius = 0.32f;
  engine::Vec4 BodyColor{0.75f, 0.1f, 0.1f, 1};
  engine::Vec4 AccentColor{0.15f, 0.15f, 0.15f, 1};
  /// Front bumper to front axle, metres; 0 centres the body on the axles.
  float FrontOverhang = 0;
  /// Ground to the underside of the body, metres; 0 takes half the wheel radius.
  float RideHeight = 0;
  /// Front wheels' steer at full lock, degrees: the front arches leave them room to turn.
  float MaxSteerAngle = 40;
};

/// Builds the visible body of a car under `root` (origin on the ground midway between the axles,
/// +z forward): body, cabin and glass, bumpers, lamps, mirrors, four wheels and a driver's interior.
/// Named children the game animates: "Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR",
/// "HeadLamp_L", "HeadLamp_R", "BrakeLamp_L", "BrakeLamp_R", "Indicator_FL", "Indicator_FR",
/// "Indicator_RL", "Indicator_RR", "HeadLight_L", "HeadLight_R" (spot lights, off),
/// "SteeringWheel3D" (turns about its local y) and "DriverEye" (the driver's viewpoint, facing +z).
void BuildCarLook(const CarLook& look, engine::GameObject* root);
/// Adds the driver's instrument cluster to a look BuildCarLook built under `root`: only the car the
/// player drives gets one, so parked and showroom cars keep their shape budget.
void BuildCockpitInstruments(const CarLook& look, engine::GameObject* root);

/// Adds the three mirror cameras under the car's "CarCamera" node: "CameraBack", "CameraLeft",
/// "CameraRight", drawing into the textures "mirror_back", "mirror_left", "mirror_right"; all off.
void BuildMirrorCameras(const CarLook& look, engine::GameObject* carCamera);
