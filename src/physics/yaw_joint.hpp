#pragma once
#include "engine/component.hpp"
#include "engine/math.hpp"

namespace physics {

/// Turns its object about its local up axis towards TargetYaw, smoothly and no faster than
/// MaxAngularSpeed, in scaled game time (a kinematic drive: the pivot carries no mass, so a
/// hinge motor would only add springiness). Pitch and roll stay those the object started with.
class YawJoint : public engine::Component {
public:
  /// Wanted yaw in degrees relative to the rest pose (positive turns towards the object's right).
  float TargetYaw = 0.0f;
  /// Fastest turn in degrees per second.
  float MaxAngularSpeed = 240.0f;
  /// How quickly the remaining angle closes, per second (exponential ease-in to the target).
  float Responsiveness = 12.0f;

  /// Current yaw in degrees relative to the rest pose.
  float Yaw() const { return _yaw; }
  /// Jumps straight to a yaw (no easing).
  void SnapTo(float yawDegrees);

  void Awake() override;
  void Update() override;

private:
  void Apply();
  engine::Quat _rest{1.0f, 0.0f, 0.0f, 0.0f};
  float _yaw = 0.0f;
};

}  // namespace physics
