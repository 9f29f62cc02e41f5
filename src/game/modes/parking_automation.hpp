#pragma once
#include "engine/automation.hpp"

class ParkingLot;

/// A bay as the automation paths show it: {"id":0,"color":"orange","passed":false,"probes":0}.
engine::Json BayState(const ParkingLot& lot);

/// Registers the Parking state paths of the automation interface (docs/automation_parking.md):
/// `parking`, `parking.index`, `parking.counter`, `parking.bays` (and `parking.bays.<i>.<field>`),
/// `parking.night`, `parking.win.gold`, `parking.win.time`, `parking.revive.time`.
void RegisterParkingAutomation();
