#pragma once

/// Registers the car's scenario steps ("drive_test", "gear", "gas", "brake", "steer",
/// "release_wheel", "engine", "signal") and state paths ("car.*", "wheel.*", "GameManager.*")
/// with the automation registry (docs/automation_car.md).
void RegisterCarAutomation();
