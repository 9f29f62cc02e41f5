#pragma once

/// Registers the Parking state paths of the automation interface (docs/automation_parking.md):
/// `parking`, `parking.index`, `parking.counter`, `parking.bays` (and `parking.bays.<i>.<field>`),
/// `parking.night`, `parking.win.gold`, `parking.win.time`, `parking.revive.time`.
void RegisterParkingAutomation();
