#pragma once
#include "engine/handle.hpp"
#include "game/framework/singleton_game.hpp"

namespace engine::ui {
class Text;
}

/// The Bonus HUD: boxes collected of all, and the gold and shields they paid so far.
class HUDBonusManager : public Toval::SingletonGame<HUDBonusManager> {
public:
  engine::Handle<engine::GameObject> PanelBonus;
  /// "2/5"
  engine::Handle<engine::ui::Text> TxtBonusBox;
  engine::Handle<engine::ui::Text> TxtBonusGold;
  engine::Handle<engine::ui::Text> TxtBonusShield;

  /// Level build: shows the panel and follows the course's pick-ups.
  void Init();
  /// Shows the course's totals now.
  void Refresh();

  bool WantsUpdate() const override { return false; }
};
