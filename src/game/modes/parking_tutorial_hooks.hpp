#pragma once
#include <functional>
#include <vector>

#include "engine/per_engine.hpp"

/// What the bays tell the first-play tutorial: the current bay became the one to park in, and the
/// car stands parked correctly in it (with whether the brake pedal is held). The tutorial arrow
/// subscribes when a scene has one; the lists end with the scene's tutorial (Reset).
struct ParkingTutorialHooks : engine::PerEngine<ParkingTutorialHooks> {
  /// Run when a bay becomes the waiting bay again (ParkingLot.Action).
  std::vector<std::function<void()>> Cmd_ParkingOut_Callback;
  /// Run when the current bay turns green, with whether the brake pedal is held.
  std::vector<std::function<void(bool)>> Cmd_ParkingSuccess_Callback;

  /// Forgets every subscription (a new level's scene starts without any).
  void Reset() {
    Cmd_ParkingOut_Callback.clear();
    Cmd_ParkingSuccess_Callback.clear();
  }
};
