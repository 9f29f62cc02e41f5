#pragma once
#include "engine/handle.hpp"
#include "game/framework/component_base.hpp"
#include "physics/yaw_joint.hpp"

/// The driver's head in the interior view: turned by the look buttons, and with the rotate-camera
/// setting on, following the steering wheel.
class DriverFrontPivot : public Toval::ComponentBase {
public:
  /// Largest head yaw, degrees.
  static constexpr float MaxRotateAngle = 80.0f;

  /// Holds the head at `val` degrees of yaw while `status` (a look button) is set.
  void Set(float val, bool status);
  /// Re-reads the steering-wheel angle setting.
  void ApplySetting();
  /// Re-reads the rotate-camera setting.
  void ApplySetting1();
  /// The yaw the head turns to for a wheel output, degrees, within ±MaxRotateAngle.
  float YawForAxis(float axis) const;

  void Awake() override;
  void Start() override;
  void Update() override;

private:
  engine::Handle<physics::YawJoint> _join;
  float _steeringMaxAngle = 540.0f;
  bool _isRotate = false;
  bool _isStatus = false;
};
