#pragma once
#include <vector>

#include "engine/game_object.hpp"
#include "engine/handle.hpp"
#include "game/framework/component_base.hpp"
#include "game/framework/singleton_game.hpp"

class PopupBase;

/// One car of the claim popup, shown when its car was just given.
class CarClaimSlot : public Toval::ComponentBase {
public:
  /// The car this slot shows.
  int Id = 0;
  bool WantsUpdate() const override { return false; }
};

/// "You got a new car": shows the car a free-car offer just gave.
class PopupFreeCar_Claim : public Toval::SingletonGame<PopupFreeCar_Claim> {
public:
  engine::Handle<::PopupBase> PopupBase;
  /// One slot per car that an offer can give.
  std::vector<engine::Handle<CarClaimSlot>> Slots;

  /// Opens on the slot of car `id` (none shown when no slot has it).
  void Show(int id);
  /// Closes at once.
  void OnClickExit();
  bool WantsUpdate() const override { return false; }

  /// Builds the popup's node tree "PopupFreeCar_Claim" under `canvas`.
  static PopupFreeCar_Claim& Create(engine::GameObject* canvas);
};
