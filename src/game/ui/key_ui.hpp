#pragma once
#include "engine/handle.hpp"
#include "game/framework/singleton_game.hpp"

namespace engine::ui {
class Text;
}

/// The menu's key counter.
class KeyUI : public Toval::SingletonGame<KeyUI> {
public:
  engine::Handle<engine::ui::Text> TxtKey;

  void Start() override;
  /// Adds `delta` keys (never below 0), then shows the balance.
  void UpdateKey(int delta);
  /// Shows the balance.
  void Refresh();
  bool WantsUpdate() const override { return false; }
};
