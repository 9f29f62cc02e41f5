#include "render/camera_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"

namespace render {
using engine::Vec3;

namespace {
// Unity-style look rotation: +z of the result points along `dir`.
engine::Quat LookRotation(const Vec3& dir) {
  if (glm::length(dir) < 1e-5f) return engine::Quat(1, 0, 0, 0);
  return glm::quatLookAtLH(glm::normalize(dir), Vec3(0, 1, 0));
}

float YawOf(const Vec3& v) { return std::atan2(v.x, v.z) * engine::kRad2Deg; }

// Moves an angle towards a target angle the short way round, by a share of the difference.
float LerpAngle(float a, float b, float t) {
  const float d = engine::Wrap180(b - a);
  return a + d * std::clamp(t, 0.0f, 1.0f);
}
}  // namespace

void CameraController::LateUpdate() {
  engine::GameObject* target = Target.Get();
  if (!target) return;
  const float dt = static_cast<float>(engine::Engine::Get().time().DeltaTime());
  switch (CameraMode) {
    case Mode::Smooth: UpdateSmooth(*target, dt); break;
    case Mode::Orbit: UpdateOrbit(*target); break;
    case Mode::Attached: UpdateAttached(*target); break;
  }
  if (_shakeLeft > 0) {
    // Three unrelated sines: a tremble that is the same in every run, drawn from no random source.
    _shakeLeft = std::max(0.0f, _shakeLeft - dt);
    const float t = static_cast<float>(engine::Engine::Get().time().GameSeconds());
    const float a = _shakeMetres * _shakeLeft / _shakeSeconds;
    const Vec3 offset(std::sin(t * 61.0f), std::sin(t * 47.0f + 1.3f), std::sin(t * 53.0f + 2.1f));
    transform().SetPosition(transform().position() + a * offset);
  }
  PointerDelta = engine::Vec2(0);
  _snap = false;
}

void CameraController::Shake(float seconds, float metres) {
  if (seconds <= 0) return;
  _shakeSeconds = _shakeLeft = seconds;
  _shakeMetres = metres;
}

void CameraController::UpdateSmooth(engine::GameObject& target, float dt) {
  const Vec3 pos = target.transform().position();
  const Vec3 moved = pos - _lastTargetPos;
  _lastTargetPos = pos;
  const Vec3 facing = target.transform().forward();
  // A snap follows a jump of the target (a car just placed): the jump is no travel, the car's facing is.
  if (_snap && glm::length(Vec3(facing.x, 0, facing.z)) > 1e-4f)
    _travel = glm::normalize(Vec3(facing.x, 0, facing.z));
  else if (!_snap && dt > 0 && glm::length(Vec3(moved.x, 0, moved.z)) > 0.5f * dt)
    _travel = glm::normalize(Vec3(moved.x, 0, moved.z));
  const float wantedYaw = FollowVelocity ? YawOf(_travel) : YawOf(facing) + (Reversing ? 180.0f : 0.0f);
  const float wantedHeight = pos.y + Height;
  if (_snap) {
    _yaw = wantedYaw;
    _height = wantedHeight;
  } else {
    _yaw = LerpAngle(_yaw, wantedYaw, RotationDamping * dt);
    _height = _height + (wantedHeight - _height) * std::clamp(HeightDamping * dt, 0.0f, 1.0f);
  }
  const float r = _yaw * engine::kDeg2Rad;
  const Vec3 back(-std::sin(r), 0, -std::cos(r));
  const Vec3 eye(pos.x + back.x * Distance, _height, pos.z + back.z * Distance);
  const Vec3 aim = pos + Vec3(0, Height * ViewHeightRatio, 0);
  transform().SetPosition(eye);
  transform().SetRotation(LookRotation(aim - eye));
}

void CameraController::UpdateOrbit(engine::GameObject& target) {
  const Vec3 pos = target.transform().position();
  if (PointerStatus == 1 || _snap) {
    // A new drag starts from the view as it is.
    const Vec3 e = transform().eulerAngles();
    OrbitYaw = e.y;
    OrbitPitch = std::clamp(engine::Wrap180(e.x), OrbitPitchMin, OrbitPitchMax);
  } else if (PointerStatus == 2) {
    OrbitYaw += PointerDelta.x * OrbitSpeedX;
    OrbitPitch = std::clamp(OrbitPitch + PointerDelta.y * OrbitSpeedY, OrbitPitchMin, OrbitPitchMax);
  }
  const engine::Quat rot = engine::EulerDegrees({OrbitPitch, OrbitYaw, 0});
  const Vec3 aim = pos + Vec3(0, 1, 0);
  transform().SetPosition(aim - rot * Vec3(0, 0, OrbitDistance));
  transform().SetRotation(rot);
}

void CameraController::UpdateAttached(engine::GameObject& target) {
  engine::GameObject* point = target.Find(AttachPoint);
  engine::Transform& t = point ? point->transform() : target.transform();
  transform().SetPosition(t.position());
  transform().SetRotation(t.rotation());
}

}  // namespace render
