#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "game/data/car_enum.hpp"
#include "game/framework/singleton_game.hpp"

class ParkingLot;

/// Runs the bays of a Parking level in order: the current bay waits for the car, gear P passes it,
/// the last one wins the level. Lives on the level object; its values come from the level file.
class ParkingLotManager : public Toval::SingletonGame<ParkingLotManager> {
public:
  /// World position of the car at the start, metres.
  engine::Vec3 CarPosition{0.0f};
  /// Euler angles of the car at the start, degrees (z, then x, then y).
  engine::Vec3 CarRotation{0.0f};
  /// Gear the gear box engages 0.5 s after the engine starts (D or R; N and P engage nothing).
  CarEnum::CurrentGear GearTutorial = CarEnum::CurrentGear::D;
  /// Every bay of the level in Id order, filled by Init.
  std::vector<engine::Handle<ParkingLot>> ParkingLotList;
  /// The level is played at night.
  bool IsNight = false;

  /// Starts the level's moving and rule objects when the run starts (traffic cars, traffic lights,
  /// moving obstacles, platforms); their modes install it, nothing runs while it is unset.
  std::function<void()> StartLevelObjects;

  /// Set-up at level build: collects the bays (each orange) and switches the lights off at night.
  void Init();
  /// Start of the run: every bay white, the first one waiting, gear P listened to.
  void StartParking();
  /// Makes the bay whose Id is the number passed so far the current one (none when missing).
  void NextParking();
  /// Gear P engaged: passes the current bay when the car stands green in it.
  void CheckPassedParking();
  /// "<passed>/<bays>", e.g. "0/3" at the start of a three-bay level.
  std::string GetCurrentAmountParkingLot() const;
  /// Every bay has been passed.
  bool IsEndParking() const;
  /// There is a current bay and the car stands parked correctly in it.
  bool IsCurrentLotSuccess() const;
  /// The current bay's object (the arrow navigator and the tutorial point at it), or nullptr.
  engine::GameObject* GetCurrentLot() const;
  /// Number of bays passed so far (the Id of the bay to park in next).
  int Index() const { return _index; }

  bool WantsUpdate() const override { return false; }

private:
  void ShowCounter() const;
  int _index = 0;
  engine::Handle<ParkingLot> _lot;
  bool _listening = false;
};
