#pragma once
#include "engine/game_object.hpp"
#include "engine/handle.hpp"
#include "game/framework/singleton_game.hpp"

/// Switching between the Parking and License views.
class ModeUI : public Toval::SingletonGame<ModeUI> {
public:
  engine::Handle<engine::GameObject> ParkingPanel;
  engine::Handle<engine::GameObject> LicensePanel;
  engine::Handle<engine::GameObject> LicenseRequired;
  engine::Handle<engine::GameObject> LicenseLevel;
  engine::Handle<engine::GameObject> LicenseCreated;
  /// Parking view: game type Parking, the Parking grid, and the menu hand on PLAY dismissed for good.
  void OnClickParkingMode();
  /// License view: game type License and whichever of grid, requirement or create offer applies.
  void OnClickLicenseMode();
  void OnClickExitParking();
  void OnClickExitLicense();
  /// Opens the driver-licence popup.
  void OnClickCreatedLicense();
  bool WantsUpdate() const override { return false; }
};
