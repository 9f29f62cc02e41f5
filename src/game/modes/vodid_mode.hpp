#pragma once

namespace engine {
class GameObject;
}

/// Registers the Vodid taxi mode once at start-up: the city template "City", the mode's hooks in
/// GameModes, and its part of the game scene (the fare panel in the driving interface, the
/// VodidCameraIntro, the win popup's way to the next fare).
void RegisterVodidMode();

/// Registers (again) only the mode's hooks in GameModes (tests clear the registry between cases).
void RegisterVodidModeHooks();

/// Builds the mode's part of the game scene: "SafeArea/PanelVodid" (with "TxtVodidLot") under
/// `canvas`; HUDVodidManager and VodidCameraIntro on `managers`.
void BuildVodidSceneContent(engine::GameObject* canvas, engine::GameObject* managers);
