#pragma once

/// Registers "DriveTestScene": a flat test ground with a sun, a follow camera and one car.
void RegisterDriveTestScene();

/// Car model the next drive-test scene builds.
struct DriveTest {
  static inline int CarId = 0;
};
