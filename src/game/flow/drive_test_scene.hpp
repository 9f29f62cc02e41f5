#pragma once
#include "game/vehicle/car_automation.hpp"

/// Registers "DriveTestScene": a flat test ground with a sun, the game's camera and driving
/// interface, and one car standing in P with its engine running (no level manager).
void RegisterDriveTestScene();
