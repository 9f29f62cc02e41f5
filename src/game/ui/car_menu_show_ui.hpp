#pragma once
#include <vector>

#include "engine/game_object.hpp"
#include "engine/handle.hpp"
#include "game/framework/singleton_game.hpp"

namespace engine::ui {
class Text;
}

/// The menu's showroom: the 3D car on its turntable, stepped through all cars with two arrows.
/// Stepping onto an owned car selects it; a car not owned shows the lock badge with its price or
/// the level from which a video unlocks it, and leaves the selection.
class CarMenuShowUI : public Toval::SingletonGame<CarMenuShowUI> {
public:
  /// The lock badge, shown for a car not owned.
  engine::Handle<engine::GameObject> CarLock;
  /// The badge's price line.
  engine::Handle<engine::ui::Text> TxtPrice;
  /// The badge's unlock line (the level a video unlocks the car from).
  engine::Handle<engine::ui::Text> TxtRequired;
  /// The car models, index = car id.
  std::vector<engine::Handle<engine::GameObject>> CarList;

  /// Starts on the selected car.
  void Start() override;
  /// Shows car `id`; selects it when it is owned.
  void Show(int id);
  /// The next car, back to the first after the last.
  void OnClickNext();
  /// The previous car, to the last before the first.
  void OnClickPrev();
  /// The car shown.
  int Index() const { return _index; }
  bool WantsUpdate() const override { return false; }

private:
  int _index = 0;
};
