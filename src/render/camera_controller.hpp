#pragma once
#include <string>

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"

namespace render {

/// Drives its object's camera after a target: attached to a point of the target, smooth follow
/// behind it, or an orbit turned by the pointer. Runs in LateUpdate, after the target moved.
class CameraController : public engine::Component {
public:
  enum class Mode { Attached, Smooth, Orbit };

  Mode CameraMode = Mode::Smooth;
  /// The object followed (the player's car).
  engine::Handle<engine::GameObject> Target;
  /// Path, under the target, of the point the attached mode sits on (the eye turns with the head pivot).
  std::string AttachPoint = "DriverPivot/DriverEye";

  // Smooth follow.
  float Distance = 9.1f;         ///< metres behind the target
  float Height = 10.0f;          ///< metres above it
  float ViewHeightRatio = 0.18f; ///< aim point above the target, as a share of Height
  /// Follow the direction of travel rather than the target's facing.
  bool FollowVelocity = false;
  /// The target backs up: a smooth view that follows its facing swings round to look the way it
  /// goes, from in front of it (the direction of travel does that by itself).
  bool Reversing = false;
  float RotationDamping = 3.0f;  ///< per second
  float HeightDamping = 2.0f;    ///< per second

  // Orbit.
  float OrbitDistance = 8.0f;
  float OrbitYaw = 0, OrbitPitch = 25;   ///< degrees
  float OrbitSpeedX = 0.3f, OrbitSpeedY = 0.2f;  ///< degrees per pixel of drag
  float OrbitPitchMin = 2, OrbitPitchMax = 80;
  /// 0 released, 1 pressed (re-take the angles from the view), 2 dragging (turn by PointerDelta).
  int PointerStatus = 0;
  /// Pointer movement of this frame in pixels (x right, y down).
  engine::Vec2 PointerDelta{0};

  void AttackTo() { CameraMode = Mode::Attached; }
  void SmoothCamera() { CameraMode = Mode::Smooth; }
  void Orbit() { CameraMode = Mode::Orbit; }
  /// Puts the camera where it is headed at once (a new target, a level start).
  void Snap() { _snap = true; }
  /// Shakes the view for `seconds` (game time), up to `metres` off its place and fading out (a crash).
  void Shake(float seconds, float metres);
  /// Whether a shake is still running.
  bool IsShaking() const { return _shakeLeft > 0; }

  void LateUpdate() override;

private:
  void UpdateSmooth(engine::GameObject& target, float dt);
  void UpdateOrbit(engine::GameObject& target);
  void UpdateAttached(engine::GameObject& target);

  bool _snap = true;
  float _yaw = 0;          // current follow yaw, degrees
  float _height = 0;       // current follow height, metres
  engine::Vec3 _lastTargetPos{0};
  engine::Vec3 _travel{0, 0, 1};
  float _shakeLeft = 0, _shakeSeconds = 0, _shakeMetres = 0;
};

}  // namespace render
