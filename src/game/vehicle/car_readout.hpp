#pragma once
#include "engine/game_object.hpp"
#include "engine/math.hpp"

/// World position of a car object, metres (for the automation's "car.position").
engine::Vec3 CarPosition(const engine::GameObject& car);
/// Heading of a car in degrees, 0..360: 0 facing +z, 90 facing +x ("car.yaw").
float CarYawDegrees(const engine::GameObject& car);
/// Signed forward speed of a car in km/h ("car.speed"); from its VehicleController, else the
/// length of its body's velocity.
float CarSpeedKmh(const engine::GameObject& car);
