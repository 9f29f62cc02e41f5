#pragma once
#include <functional>
#include <string>

#include "engine/handle.hpp"
#include "game/framework/singleton_game.hpp"

namespace engine {
class GameObject;
}
class PopupBase;

/// The country picker: every country of the packaged list, by name; a choice becomes the player's country.
class PopupCountry : public Toval::SingletonGame<PopupCountry> {
public:
  engine::Handle<::PopupBase> PopupBase;
  /// Run after the player chose a country.
  std::function<void()> Changed;

  /// Opens the picker; `changed` runs after a choice.
  void Show(std::function<void()> changed);
  /// Makes `code` the player's country and closes.
  void OnClickCountry(const std::string& code);
  void Hide();
  bool WantsUpdate() const override { return false; }

  /// Builds the picker "PopupCountry" under `canvas`; a country's button is "Country_<code>".
  static PopupCountry& Create(engine::GameObject* canvas);
};
