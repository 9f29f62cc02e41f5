#pragma once
#include <string>
#include <vector>

#include "game/framework/component_base.hpp"

namespace engine {
class Engine;
}

/// One row of the controls help: what it does, its keys and its gamepad buttons.
struct HelpBinding {
  std::string Action, Keyboard, Gamepad;
};

/// The controls help drawn over every scene: a table of the keyboard keys and gamepad buttons,
/// toggled with F1. It lives on its own canvas above the game's and survives scene loads.
class HelpOverlay : public Toval::ComponentBase {
public:
  /// Every binding the game has, in the order the help lists them, with the driving keys as bound now.
  static std::vector<HelpBinding> Bindings();
  /// Shows the help (creating it on first use) or hides it.
  static void Toggle();
  /// Whether the help is on screen.
  static bool IsShown();
  /// Hooks F1 into an engine's frame.
  static void Install(engine::Engine& engine);

  bool WantsUpdate() const override { return false; }

private:
  static HelpOverlay* Find();
  void Build();
};
