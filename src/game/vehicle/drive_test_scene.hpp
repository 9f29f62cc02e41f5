#pragma once

/// Registers "DriveTestScene": a flat test ground with a sun, the game's camera and driving
/// interface, and one car standing in P with its engine running (no level manager).
void RegisterDriveTestScene();

/// Car model the next drive-test scene builds.
struct DriveTest {
  static inline int CarId = 0;
};
