#pragma once

/// Registers the car's scenario steps ("drive_test", "gear", "gas", "brake", "steer",
/// "release_wheel", "engine", "signal") and state paths ("car.*", "wheel.*", "GameManager.*")
/// with the automation registry (docs/automation_car.md).
void RegisterCarAutomation();

/// Car model the next drive-test scene ("DriveTestScene", which the "drive_test" step opens) builds.
struct DriveTest {
  static inline int CarId = 0;
};
