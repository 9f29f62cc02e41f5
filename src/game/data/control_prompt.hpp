#pragma once
#include <string>

#include "engine/input.hpp"
#include "game/data/key_bindings.hpp"

/// The words a hint uses for a driving control, in the form of the device the player uses: the
/// bound key ("Press E to start the engine"), the pad's button ("Press Start to start the
/// engine"), the mouse ("Click the engine button"), or nothing on a touch screen, where the
/// tutorial arrow alone shows the control.
class ControlPrompt {
public:
  /// The hint for `action` on `device`; "" for touch.
  static std::string For(DriveAction action, engine::InputDevice device);
  /// The hint for `action` on the device the player last used.
  static std::string ForLastDevice(DriveAction action);
  /// The pad's button of an action as the help names it ("Start", "LB", "D-pad down"; "" for none).
  static std::string PadButton(DriveAction action);
  /// The on-screen control of an action as the help names it ("Engine button"; "" for none).
  static std::string OnScreenControl(DriveAction action);
};
