#pragma once
#include <vector>

#include "engine/game_object.hpp"
#include "engine/handle.hpp"
#include "game/framework/singleton_game.hpp"

namespace engine::ui {
class Text;
}
class ButtonActionUI;
class ButtonPurchaseUI;
class PopupBase;

/// The workshop: one car on the showroom's turntable with what can be done with it (buy with
/// gold, select, or nothing more for the selected one), the gold and key balances, and arrows to
/// look at the other cars.
class PopupCar : public Toval::SingletonGame<PopupCar> {
public:
  engine::Handle<::PopupBase> PopupBase;
  /// Buys the car shown, with its price.
  engine::Handle<ButtonPurchaseUI> ButtonBuy;
  /// Selects the car shown (owned, not selected).
  engine::Handle<ButtonActionUI> ButtonEquip;
  /// Shown for the selected car.
  engine::Handle<engine::GameObject> PanelEquip;
  /// Shown for a car not owned.
  engine::Handle<engine::GameObject> LockIcon;
  /// The unlock condition of a car not owned.
  engine::Handle<engine::ui::Text> TxtLevelRequired;
  /// Name of the car shown.
  engine::Handle<engine::ui::Text> TxtCarName;
  /// The gold balance, a plain number.
  engine::Handle<engine::ui::Text> TxtGold;
  /// "Car Key: " + the key balance.
  engine::Handle<engine::ui::Text> TxtKey;
  /// Shown and played for 1.5 s when a car is bought.
  std::vector<engine::Handle<engine::GameObject>> EffectList;
  /// The turntable's car models, index = car id.
  std::vector<engine::Handle<engine::GameObject>> Cars;

  /// Opens on the showroom's car.
  void Show();
  /// Shows car `id` with its choice.
  void Selected(int id);
  /// Buys car `id` (owned and selected) and plays the effects.
  void UnLockCar(int id);
  /// Closes; the showroom shows its car again.
  void Hide();
  /// The car before or after the one shown.
  void OnClickPrev();
  void OnClickNext();
  /// The car shown.
  int CurrentId() const { return _id; }
  bool WantsUpdate() const override { return false; }

  /// Builds the popup's node tree "PopupCar" under `canvas`, wired to a new PopupCar.
  static PopupCar& Create(engine::GameObject* canvas, const std::vector<engine::GameObject*>& models);

private:
  void Buy(int id);
  void Equip(int id);
  engine::Routine HideEffects();
  int _id = 0;
};
