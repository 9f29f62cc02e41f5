#pragma once

namespace engine {
class GameObject;
}

/// Builds the driving interface of the game scene under `canvas` and its controllers on
/// `controllers` (the scene's ControllerManager object), and connects them to the scene's
/// GameManager, HudUI and ControlUI (found on `managers`). Node paths under the canvas:
/// "SafeArea" (hidden until the run starts) with "SteeringWheel", "Gas", "Brake", "GearBox/Lever",
/// "GearBox/P|R|N|D", "ButtonEngine", "LightButtons/SignalLeft|Hazard|SignalRight|HeadLight",
/// "ButtonPause", "ButtonCamera", "Sensor", "Mirror/MirrorBack|MirrorLeft|MirrorRight";
/// "ShieldTimer" and "Tooltip" stay outside it.
void BuildDrivingHud(engine::GameObject* canvas, engine::GameObject* controllers, engine::GameObject* managers);
