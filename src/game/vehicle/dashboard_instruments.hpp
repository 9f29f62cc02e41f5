#pragma once
#include <array>

#include "engine/handle.hpp"
#include "engine/shape_renderer.hpp"
#include "game/framework/component_base.hpp"

class Cars;

/// The instrument cluster in front of the driver: a speedometer needle that follows the car's
/// speed, the engaged gear lit in a row of four lamps (P, R, N, D) and the two signal tell-tales
/// blinking with the signals.
class DashboardInstruments : public Toval::ComponentBase {
public:
  /// The needle's pivot, turned about its local y (the dial's axis).
  engine::Handle<engine::GameObject> Needle;
  /// Lamps of P, R, N and D.
  std::array<engine::Handle<engine::ShapeRenderer>, 4> GearLamps;
  engine::Handle<engine::ShapeRenderer> SignalLeft, SignalRight;
  /// Speed at the dial's end (km/h), and the needle's sweep from 0 to there (degrees).
  static constexpr float FullScaleKmh = 120, SweepDegrees = 240;
  /// Seconds of one blink of a tell-tale.
  static constexpr double BlinkSeconds = 0.8;

  /// The needle's turn for a speed: −SweepDegrees/2 at rest to +SweepDegrees/2 at full scale.
  static float NeedleDegrees(float kmh);

  void Start() override;
  void Update() override;

private:
  engine::Handle<Cars> _car;  // the car the cluster sits in, found once
};

/// Builds the cluster under `parent` at `position`, its face turned towards `eye` (both in the
/// parent's frame), and its component on `parent`.
void BuildDashboardInstruments(engine::GameObject* parent, const engine::Vec3& position, const engine::Vec3& eye);
