#pragma once
#include <functional>

#include "engine/handle.hpp"
#include "game/framework/singleton_game.hpp"

namespace engine::ui {
class Text;
}

/// The menu's gold counter; every gold change made in the menu goes through it so it stays current.
class GoldUI : public Toval::SingletonGame<GoldUI> {
public:
  engine::Handle<engine::ui::Text> TxtGold;
  /// Run after every change.
  std::function<void()> GoldUpdateCallback;

  void Start() override;
  /// Adds `delta` gold (negative spends; the balance never goes below 0), then shows the balance.
  void UpdateGold(int delta);
  /// Whether the balance covers `price`; when it does not, the menu's toast says how much is missing.
  static bool Afford(int price);
  bool WantsUpdate() const override { return false; }
};
