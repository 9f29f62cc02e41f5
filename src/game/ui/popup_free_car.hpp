#pragma once
#include "engine/handle.hpp"
#include "game/data/free_car_models.hpp"
#include "game/framework/singleton_game.hpp"

namespace engine::ui {
class Image;
}
class PopupBase;

/// The free-car offer over the Parking win popup: a car given for a rewarded video after the
/// levels the offer table names.
class PopupFreeCar : public Toval::SingletonGame<PopupFreeCar> {
public:
  engine::Handle<::PopupBase> PopupBase;
  engine::Handle<engine::ui::Image> CarIcon;

  /// Opens when the current Parking level has an offer whose car is not owned yet.
  void Show();
  /// Gives the car after a rewarded video and shows it claimed.
  void OnClickUnlockNow();
  /// Closes at once.
  void Hide();
  /// The offer shown (CarId 0 before any).
  const FreeCarConfig& Offer() const { return _offer; }
  bool WantsUpdate() const override { return false; }

  /// Builds the popup's node tree "PopupFreeCar" under `canvas`.
  static PopupFreeCar& Create(engine::GameObject* canvas);

private:
  FreeCarConfig _offer;
};
