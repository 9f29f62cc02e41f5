#pragma once
#include "engine/handle.hpp"

namespace engine {
class GameObject;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine
class ButtonEngineStartStopUI;
class CarSteeringWheel;
class ControllerGasBrake;
class HudUI;
class Mirror;

/// The builders of the driving interface's controls, one a control, in the order BuildDrivingHud
/// calls them (that order is the UI tree's and the components' update order). Positions are canvas
/// units of the left-handed layout.
namespace driving_hud {

/// A component's own handle.
template <typename T>
engine::Handle<T> H(T& c) {
  return c.template GetHandle<T>();
}
/// A component's own handle, from a pointer.
template <typename T>
engine::Handle<T> H(T* c) {
  return c->template GetHandle<T>();
}

/// The steering wheel's picture and the wheel component that reads it.
struct SteeringWheelParts {
  engine::ui::Image& Wheel;
  CarSteeringWheel* Steer;
};
/// "SteeringWheel", bottom left, with its rotate-back (off until the wheel is let go).
SteeringWheelParts BuildSteeringWheel(engine::GameObject* area);

/// The two pedal pictures and their controller.
struct PedalParts {
  engine::ui::Image& Gas;
  engine::ui::Image& Brake;
  ControllerGasBrake* Pedals;
};
/// "Gas" and "Brake", bottom right (gas outside), held through pointer relays; the controller goes on
/// `controllers`.
PedalParts BuildPedals(engine::GameObject* area, engine::GameObject* controllers);

/// "GearBox" with its "Lever" (P at the top, D at the bottom) and the letters "P|R|N|D" beside it; the
/// GearBox component goes on `controllers`. Returns the panel.
engine::ui::RectTransform& BuildGearLever(engine::GameObject* area, engine::GameObject* controllers);

/// The engine button's picture and its start/stop component.
struct EngineButtonParts {
  engine::ui::Image& Picture;
  ButtonEngineStartStopUI* Button;
};
/// "ButtonEngine", above the pedals.
EngineButtonParts BuildEngineButton(engine::GameObject* area);

/// "LightButtons": "SignalLeft", "Hazard", "SignalRight", "HeadLight" in a row along the bottom edge,
/// between the wheel and the gear lever. Returns the row.
engine::ui::RectTransform& BuildLightButtons(engine::GameObject* area);

/// "ButtonPause", top left; a click opens the pause popup through `hud`.
engine::ui::Image& BuildPauseButton(engine::GameObject* area, HudUI* hud);

/// "Sensor", the parking sensor's lamp, top right.
void BuildSensor(engine::GameObject* area);

/// "Mirror" with "MirrorBack" top centre and "MirrorLeft|MirrorRight" at the upper edges.
Mirror* BuildMirrors(engine::GameObject* area);

/// "ShieldTimer", the shield's count-down ring, top left of the canvas.
void BuildShieldTimer(engine::GameObject* canvas);

/// "Tooltip", the message panel that slides in from the top, with its three icons.
void BuildTooltip(engine::GameObject* canvas);
/// "ImpactFlash", the red flash over the whole screen that a crash plays (ImpactFeedback).
void BuildImpactFlash(engine::GameObject* canvas);

}  // namespace driving_hud
