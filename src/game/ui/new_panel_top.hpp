#pragma once
#include "engine/handle.hpp"
#include "game/framework/singleton_game.hpp"

namespace engine::ui {
class Text;
}

/// The menu's top bar: the player's progress, and the exit button.
class New_PanelTop : public Toval::SingletonGame<New_PanelTop> {
public:
  engine::Handle<engine::ui::Text> TxtParking;
  engine::Handle<engine::ui::Text> TxtLicense;

  void Start() override;
  /// Asks whether to quit the game.
  void OnClickExit();
  bool WantsUpdate() const override { return false; }
};
