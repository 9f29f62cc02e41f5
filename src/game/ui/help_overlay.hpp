#pragma once
#include <string>
#include <vector>

#include "engine/input.hpp"
#include "game/framework/component_base.hpp"

namespace engine {
class Engine;
}

/// One row of the controls help: what it does, its keys, its gamepad buttons and its on-screen control.
struct HelpBinding {
  std::string Action, Keyboard, Gamepad, OnScreen;
};

/// The controls help drawn over every scene: a table of the keyboard keys, gamepad buttons and
/// on-screen controls, toggled with F1, with the column of the device the player uses picked out.
/// It lives on its own canvas above the game's and survives scene loads.
class HelpOverlay : public Toval::ComponentBase {
public:
  /// Every binding the game has, in the order the help lists them, with the driving keys as bound now.
  static std::vector<HelpBinding> Bindings();
  /// The help's column for a device: keys, pad buttons, or the on-screen controls for mouse and touch.
  static const char* ColumnOf(engine::InputDevice device);
  /// Shows the help (creating it on first use) with `inUse`'s column picked out, or hides it.
  static void Toggle(engine::InputDevice inUse);
  /// Whether the help is on screen.
  static bool IsShown();
  /// Hooks F1 into an engine's frame, and follows the device the player drives with while the help shows.
  static void Install(engine::Engine& engine);

  bool WantsUpdate() const override { return false; }

private:
  static HelpOverlay* Find();
  void Build();
  /// Writes the current bindings and picks out `inUse`'s column.
  void Refresh(engine::InputDevice inUse);
};
