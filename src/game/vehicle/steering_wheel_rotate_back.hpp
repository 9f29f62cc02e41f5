#pragma once
#include "engine/handle.hpp"
#include "game/framework/component_base.hpp"

class CarSteeringWheel;

/// Turns a released steering wheel back to the centre: always at the setting's speed, or, as in
/// a real car, in proportion to the car's speed up to 3 m/s. Enabled only while turning back.
class SteeringWheelRotateBack : public Toval::ComponentBase {
public:
  /// The wheel it turns back.
  engine::Handle<CarSteeringWheel> steeringWheel;

  /// Re-reads the always-release setting.
  void ApplySetting();
  /// Turn-back speed now, degrees per second.
  float WheelReleaseValue() const;
  bool IsRelease() const { return _isRelease; }

  void Start() override;
  void Update() override;

private:
  bool _isRelease = false;
  bool _subscribed = false;
};
