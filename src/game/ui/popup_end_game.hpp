#pragma once
#include "engine/game_object.hpp"
#include "engine/handle.hpp"
#include "game/framework/singleton_game.hpp"

class PopupBase;

/// The end-of-mode popup of the menu: shown on every menu entry once the player has completed the
/// last level of Parking or License mode in this process.
class PopupEndGame : public Toval::SingletonGame<PopupEndGame> {
public:
  engine::Handle<::PopupBase> PopupBase;
  /// Content for a completed Parking mode.
  engine::Handle<engine::GameObject> ParkingMode;
  /// Content for a completed License mode.
  engine::Handle<engine::GameObject> LicenseMode;

  void Start() override;
  /// Opens with the panel of the completed mode.
  void Show();
  /// Closes with the hide animation.
  void OnClickClose();
  bool WantsUpdate() const override { return false; }

  /// Builds the popup's node tree "PopupEndGame" under `canvas`, wired to a new PopupEndGame.
  static PopupEndGame& Create(engine::GameObject* canvas);
};
