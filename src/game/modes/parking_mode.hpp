#pragma once

namespace engine {
class GameObject;
}

/// Registers the Parking mode once at start-up: the level templates "Level_1".."Level_180", the
/// mode's hooks in GameModes, and its part of the game scene (the bay counter and shield button in
/// the driving interface, the intro panel and the intro camera rig).
void RegisterParkingMode();

/// Registers (again) only the mode's hooks in GameModes (tests clear the registry between cases).
void RegisterParkingModeHooks();

/// Builds the mode's part of the game scene in the scene being built: under `canvas`
/// "SafeArea/PanelParking" (with "TxtParkingLot"), "SafeArea/ButtonProtected" (with
/// "TxtProtectedAmount"), "SafeArea/ArrowSpot", "PanelIntro" (with "Title", "ButtonPlay",
/// "Level3Tut"), and the scene root "ParkingCameraRotateContent" with its camera "CameraIntro".
/// The HUDParkingManager and ParkingCameraIntro go on `managers`.
void BuildParkingSceneContent(engine::GameObject* canvas, engine::GameObject* managers);
