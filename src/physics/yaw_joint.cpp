#include "physics/yaw_joint.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/transform.hpp"

namespace physics {

void YawJoint::Awake() { _rest = transform().localRotation; }

void YawJoint::SnapTo(float yawDegrees) {
  _yaw = yawDegrees;
  Apply();
}

void YawJoint::Update() {
  const float dt = static_cast<float>(engine::Engine::Get().time().DeltaTime());
  if (dt <= 0.0f) return;
  const float remaining = TargetYaw - _yaw;
  if (remaining == 0.0f) return;
  const float eased = remaining * (1.0f - std::exp(-std::max(0.0f, Responsiveness) * dt));
  const float limit = std::max(0.0f, MaxAngularSpeed) * dt;
  float stepDeg = std::clamp(eased, -limit, limit);
  // Close the last hundredth of a degree so the pivot really stops at its target.
  if (std::fabs(remaining - stepDeg) < 0.01f && std::fabs(remaining) <= limit) stepDeg = remaining;
  _yaw += stepDeg;
  Apply();
}

void YawJoint::Apply() {
  // Yaw about the parent's up axis, outside the rest tilt; a positive turn carries +z (forward) towards +x.
  transform().localRotation = glm::angleAxis(_yaw * engine::kDeg2Rad, engine::Vec3(0, 1, 0)) * _rest;
}

}  // namespace physics
