#pragma once
#include "engine/handle.hpp"
#include "game/framework/singleton_game.hpp"

class PopupBase;

/// The rate popup offered instead of the win popup after Parking level 8 until it has been answered
/// once; either answer goes on to the win popup.
class PopupRate : public Toval::SingletonGame<PopupRate> {
public:
  engine::Handle<::PopupBase> PopupBase;
  /// Preference key: 1 once the popup has been answered.
  static constexpr const char* RateKey = "game_rate";

  void Show();
  /// One to four stars: closes, then the win popup.
  void OnClick14();
  /// Five stars: the store page opens, then the win popup.
  void OnClick5();
  bool WantsUpdate() const override { return false; }

  /// Builds the popup's node tree "PopupRate" under `canvas`, wired to a new PopupRate.
  static PopupRate& Create(engine::GameObject* canvas);
};
