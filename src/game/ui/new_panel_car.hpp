#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/handle.hpp"
#include "game/framework/singleton_game.hpp"

namespace engine::ui {
class ScrollRect;
class Text;
}  // namespace engine::ui
class CarSlot;

/// The car panel: the strip of the catalogue's cars, the 3D preview of the chosen one, and buying (gold or video)
/// and equipping it.
class New_PanelCar : public Toval::SingletonGame<New_PanelCar> {
public:
  engine::Handle<engine::GameObject> Panel;
  /// Price and buy button of a car not owned.
  engine::Handle<engine::GameObject> GroupBuy;
  /// Unlock by rewarded video, for a car not owned once progress allows.
  engine::Handle<engine::GameObject> ButtonWatchAds;
  /// The price.
  engine::Handle<engine::ui::Text> TxtGold;
  /// Equip button of an owned car not selected.
  engine::Handle<engine::GameObject> GroupEquip;
  engine::Handle<engine::ui::ScrollRect> Scroll;
  /// One slot per catalogue car, index = car id.
  std::vector<engine::Handle<CarSlot>> Slots;
  /// One preview model per catalogue car, index = car id.
  std::vector<engine::Handle<engine::GameObject>> CarShowList;
  /// Shown and played for 2 s when a car is bought.
  std::vector<engine::Handle<engine::GameObject>> EffectBuyCarList;
  /// The slot previewed now; kept while the menu lives.
  engine::Handle<CarSlot> CurrentSlot;
  /// Shown when the previewed car is the selected one (optional).
  engine::Handle<engine::GameObject> TagInUse;
  /// Name of the previewed car (optional).
  engine::Handle<engine::ui::Text> TxtCarName;

  /// Joins the registry of screens as "MenuCar".
  void Awake() override;
  void OnDestroy() override;
  /// The preview starts on the selected car.
  void Start() override;
  /// Opens the panel in place of the main view.
  void Show();
  /// Fills the slots, previews the current slot's car and centres it in the strip.
  void Init();
  /// Shows model `id` of the preview and hides the others.
  void ShowCar(int id);
  /// Shows the buy, video or equip choice that fits car `id`.
  void CheckGroup(int id);
  /// Buys the previewed car with gold when the balance covers its price.
  void OnClickBuyGold();
  /// Unlocks the previewed car when a rewarded video pays.
  void OnClickWatchAds();
  /// Selects the previewed (owned) car.
  void OnClickEquip();
  /// Back to the main view.
  void OnClickExit();
  /// Closes the panel, runs `callback`, and previews the selected car again.
  void Hide(const std::function<void()>& callback);
  /// Marks `slot` as the one previewed.
  void SetActivePanel(CarSlot* slot);
  /// The id of the previewed car.
  int CurrentId() const;
  bool IsShown() const { return Panel && Panel->activeSelf(); }
  /// The name the menu shows for car `id` ("SALOON  No. 07").
  static std::string CarName(int id);

private:
  void BuyCar(int id);
  void ConfigSlots();
  engine::Routine HideEffects();
};
