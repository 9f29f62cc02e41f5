#pragma once
#include "game/framework/component_base.hpp"

/// Drives the HUD's own controls from a gamepad, so every rule of the controls holds as for a
/// finger or a key: the left stick turns the steering wheel at a driver's pace and lets it return,
/// the right trigger is gas and the left one brake, the D-pad moves the gear lever, and buttons
/// press the engine, signal, hazard, head-light, camera, zoom and pause buttons. The right stick
/// turns the orbit view, or the driver's head in the driver's seat.
class GamepadControls : public Toval::ComponentBase {
public:
  /// A trigger counts as pressed above this pull (0..1) and as released below ReleaseAt.
  float PressAt = 0.5f, ReleaseAt = 0.3f;
  /// Orbit turn at full right-stick deflection, in the orbit's pointer pixels per second.
  float OrbitPixelsPerSecond = 600;

  void Update() override;
  void OnDisable() override;

private:
  void Steer(float stick, float dt);
  void Pedals(float gas, float brake);
  void Buttons();
  void RightStick(float x, float y, float dt);
  void LetGo();
  bool _steering = false;
  bool _gas = false, _brake = false;
  bool _orbiting = false, _looking = false;
};
