#pragma once

namespace engine {
class GameObject;
}

/// Registers the popups of the game scene once at start-up: each game scene gets "PopupParkingWin",
/// "PopupParkingLose", "PopupRate", "PopupRevive" and "PopupPause" under its canvas (in that order,
/// so the pause popup lies on top), and the hooks that open them: GameManager's Parking result
/// popups and rate popup, the car's revive offer and the HUD's pause button.
void RegisterGamePopups();

/// Builds those popups under `canvas` in the scene being built and installs the hooks.
void BuildGamePopups(engine::GameObject* canvas);
