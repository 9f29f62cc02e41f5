#pragma once
#include <string>
#include <vector>

#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "game/data/car_enum.hpp"
#include "game/framework/component_base.hpp"

class VodidLot;

/// Runs the fares of a city: the destination is the bay whose Id is the current Vodid level, gear P
/// in it completes the fare (a win that keeps the run going), and "next" picks the next bay.
/// Lives on the city object; its values come from the city's level file.
class VodidLotManager : public Toval::ComponentBase {
public:
  /// World position of the taxi at the start, metres.
  engine::Vec3 CarPosition{0.0f};
  /// Euler angles of the taxi at the start, degrees (z, then x, then y).
  engine::Vec3 CarRotation{0.0f};
  /// Gear the gear box engages 0.5 s after the engine starts (D or R; N and P engage nothing).
  CarEnum::CurrentGear GearTutorial = CarEnum::CurrentGear::D;
  /// Every destination bay of the city, filled by Init.
  std::vector<engine::Handle<VodidLot>> ParkingLotList;

  /// Set-up at city build: collects the bays of the city (each orange).
  void Init();
  /// Start of the run: every bay white, the fare's bay the destination, gear P listened to.
  void StartVodid();
  /// Makes the bay of the current Vodid level the destination; with none the city is done and
  /// the menu opens.
  void NextParking();
  /// Gear P engaged: completes the fare when the taxi stands green in the destination.
  void CheckPassedParking();
  /// "<reached Vodid level>/<bays>", e.g. "3/20".
  std::string GetCurrentAmountParkingLot() const;
  /// The player has reached the city's last fare.
  bool IsEndParking() const;
  /// There is a destination and the taxi stands parked correctly in it.
  bool IsCurrentLotSuccess() const;
  /// The destination bay's object, or nullptr.
  engine::GameObject* GetCurrentLot() const;
  /// The destination bay, or nullptr.
  VodidLot* CurrentLot() const { return _lot.Get(); }

  bool WantsUpdate() const override { return false; }

private:
  void ShowCounter() const;
  engine::Handle<VodidLot> _lot;
  bool _listening = false;
};
