#pragma once

namespace engine {
class GameObject;
}

/// Adds the game scene's driving content (registered once at start-up): the canvas's UI root,
/// the main camera with the follow camera, the sun, the "GameManager" object (GameManager with
/// the car list, HudUI, ControlUI, TimeHandle) and the driving interface.
void RegisterGameSceneContent();

/// Builds that content in the scene being built; `buildLevel` false leaves the level and the car
/// to the caller. Returns the "GameManager" object.
engine::GameObject* BuildDrivingContent(bool buildLevel);
