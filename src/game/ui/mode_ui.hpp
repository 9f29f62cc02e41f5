#pragma once
#include "engine/game_object.hpp"
#include "engine/handle.hpp"
#include "game/framework/singleton_game.hpp"

/// Switching between the Parking and License views, and the first-play pointing hands.
class ModeUI : public Toval::SingletonGame<ModeUI> {
public:
  /// Preference flag: 1 once the hand on the Parking entry has been dismissed.
  static constexpr const char* FirstHandParkingKey = "first_hand_parking";
  /// Preference flag: 1 once the hand on the first level tile has been dismissed.
  static constexpr const char* FirstHandLevelSlotKey = "first_hand_level_slot";

  engine::Handle<engine::GameObject> ParkingPanel;
  engine::Handle<engine::GameObject> LicensePanel;
  engine::Handle<engine::GameObject> LicenseRequired;
  engine::Handle<engine::GameObject> LicenseLevel;
  engine::Handle<engine::GameObject> LicenseCreated;
  /// The hand pointing at the way into the Parking levels.
  engine::Handle<engine::GameObject> Hand;
  /// The hand pointing at the first level tile.
  engine::Handle<engine::GameObject> HandLevelSlot;

  /// Hides the hands the player no longer needs.
  void Start() override;
  /// Parking view: game type Parking, the Parking grid, and the Parking hand dismissed for good.
  void OnClickParkingMode();
  /// License view: game type License and whichever of grid, requirement or create offer applies.
  void OnClickLicenseMode();
  void OnClickExitParking();
  void OnClickExitLicense();
  /// Opens the driver-licence popup.
  void OnClickCreatedLicense();
  /// Dismisses the level-tile hand for good.
  void SavedHandLevelSlot();
  bool WantsUpdate() const override { return false; }
};
