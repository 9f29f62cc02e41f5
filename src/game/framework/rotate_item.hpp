#pragma once
#include "engine/math.hpp"
#include "game/framework/component_base.hpp"

namespace Toval {

enum class RotateAxis { X = 0, Y = 1, Z = 2 };

/// Turns its object continuously: every 1/60 s step the angle of `axis` falls by `speed` degrees.
class RotateItem : public ComponentBase {
public:
  RotateAxis axis = RotateAxis::Y;
  /// Degrees per step.
  float speed = 1;
  /// Current Euler angles in degrees, each in [0, 360).
  engine::Vec3 rotation{0};

  void Start() override;
  void OnEnable() override;
  void Stop() { _isPlay = false; }
  void Play() { _isPlay = true; }
  /// Continues the spin from this orientation.
  void Play(const engine::Quat& angle);
  bool IsPlaying() const { return _isPlay; }

  /// Seconds between steps.
  static constexpr double StepSeconds = 1.0 / 60.0;

private:
  engine::Routine StepRoutine();
  bool _isPlay = false;
};

/// Turns its object about z by `speed` degrees every 1/60 s; cannot be paused.
class RotateGame : public ComponentBase {
public:
  float speed = 1;
  engine::Vec3 rotation{0};

  void Start() override;
  void OnEnable() override;

private:
  engine::Routine StepRoutine();
};

/// Brings each Euler angle into [0, 360).
engine::Vec3 Wrap360(const engine::Vec3& e);

}  // namespace Toval
