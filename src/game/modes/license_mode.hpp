#pragma once

namespace engine {
class GameObject;
}

/// The License mode's part of the game scene: the clock and score panel of HUDLicenseManager under
/// the canvas's safe area, on `managers`; fills the car's licence-score seams.
void BuildLicenseSceneContent(engine::GameObject* canvas, engine::GameObject* managers);
/// Registers the License level manager's steps with GameModes (tests call it alone).
void RegisterLicenseModeHooks();
/// Everything the License mode adds to the game once per process: level templates "L_Level_<n>",
/// the rule objects' builders, its scene content and its mode steps.
void RegisterLicenseMode();
