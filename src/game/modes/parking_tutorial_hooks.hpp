#pragma once
#include <functional>
#include <vector>

#include "engine/per_engine.hpp"

/// What the bays tell the tutorial: the current bay became the one to park in again (or a probe
/// left it), and the car stands parked correctly in it (with whether the brake pedal is held).
/// Parking and City Taxi bays run the Parking lists, licence bays the License lists. The tutorial
/// arrow subscribes when a scene has one; the lists end with the scene's tutorial (Reset).
struct ParkingTutorialHooks : engine::PerEngine<ParkingTutorialHooks> {
  /// Run when a Parking or City Taxi bay becomes the waiting bay again.
  std::vector<std::function<void()>> Cmd_ParkingOut_Callback;
  /// Run when a Parking or City Taxi bay turns green, with whether the brake pedal is held.
  std::vector<std::function<void(bool)>> Cmd_ParkingSuccess_Callback;
  /// Run when a licence bay becomes the waiting bay again.
  std::vector<std::function<void()>> Cmd_LicenseOutLot_Callback;
  /// Run when a licence bay turns green, with whether the brake pedal is held.
  std::vector<std::function<void(bool)>> Cmd_LicenseSuccessLot_Callback;

  /// Forgets every subscription (a new level's scene starts without any).
  void Reset() {
    Cmd_ParkingOut_Callback.clear();
    Cmd_ParkingSuccess_Callback.clear();
    Cmd_LicenseOutLot_Callback.clear();
    Cmd_LicenseSuccessLot_Callback.clear();
  }
};
