#pragma once
#include "engine/handle.hpp"
#include "game/framework/component_base.hpp"

class CarSteeringWheel;

/// Feeds the HUD wheel's output to the current car's steering input every frame.
class ControllerSteerWheel : public Toval::ComponentBase {
public:
  /// The HUD wheel.
  engine::Handle<::CarSteeringWheel> CarSteeringWheel;

  /// The wheel's output (-1..1 with the HUD's return value of 1).
  float GetValue() const;
  /// The scene's HUD wheel rotation in degrees (0 without a wheel), read through GameManager.
  static float Rotation();

  void Update() override;
};
