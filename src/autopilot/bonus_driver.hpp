#pragma once
#include "autopilot/autopilot_driver.hpp"
#include "autopilot/hud_controls.hpp"
#include "autopilot/lift_ride.hpp"
#include "autopilot/pose2.hpp"

#include <string>

namespace autopilot {

/// Tuning of the Bonus driver.
struct BonusDriverConfig {
  /// Cruising speed between boxes, m/s (a brisk drive on an open course).
  float CruiseSpeed = 5.5f;
  /// Speed onto a lift, m/s, and how near its centre the car stops, metres.
  float LiftSpeed = 1.6f;
  float LiftStop = 0.5f;
  /// The car lines up with a lift from this far before it, metres.
  float LiftApproach = 9.0f;
  /// Speed when a box is near or the turn is sharp, m/s, so the car does not sail past it.
  float TurnSpeed = 3.0f;
  /// A box is "near" within this distance, metres.
  float NearBox = 7.0f;
  /// How far ahead the car aims when the box is farther, metres (pure pursuit).
  float LookAhead = 6.0f;
  /// A straight line to a box must stay this far from every death zone, metres.
  float ZoneMargin = 1.6f;
  /// The car waits while an enemy car is this near to the stretch just ahead, metres.
  float EnemyClearance = 4.5f;
  /// Length of that stretch ahead of the car's front, metres.
  float EnemyLookAhead = 9.0f;
  /// Game seconds after the run starts before driving: the gear box engages the course's gear
  /// by itself 0.5 s after the engine starts.
  float StartDelay = 0.8f;
  /// Game seconds one box may take before the driver gives up.
  float BoxSeconds = 45.0f;
  /// How fast the finger turns the HUD wheel, degrees of wheel per second.
  float WheelRate = 540.0f;
};

/// Plays a running Bonus course with the player's controls only: taps the intro's play button,
/// then drives to the nearest box it can reach in a straight line clear of the death zones, one
/// after the other, with the pedals and the HUD wheel, waiting while an enemy car crosses just
/// ahead. Speed pads and jumps are driven over as they lie on the way. A box up on a deck that a
/// lift serves comes last: the car lines up with the lift, stops on it, shifts to N, rides it up
/// and drives off in D. Deterministic: every
/// decision counts game time, and each box has a bounded time.
class BonusDriver {
public:
  explicit BonusDriver(BonusDriverConfig config = {});

  /// One frame: reads the course and the car, acts on the controls. Call before each frame runs.
  void Tick();
  DriverResult Result() const { return _result; }
  /// Why the drive was lost or given up ("" while running or won).
  const std::string& Reason() const { return _reason; }
  /// Lifts every finger (call when stopping before the drive ended).
  void Release() { _controls.ReleaseAll(); }

private:
  void Fail(DriverResult result, const std::string& why);
  bool ClearOfZones(Vec2 from, Vec2 to) const;
  bool EnemyAhead(Vec2 front, Vec2 heading) const;
  bool PickTarget(Vec2 at);
  void Drive();
  void RideLift();
  /// Steers towards `to` and holds speed `want` (0: stop).
  void Aim(Vec2 to, float want);
  void Pedals(float want, float speed);
  /// Taps the lever at `position` when the last tap has settled.
  bool Tap(int position);

  BonusDriverConfig _config;
  HudControls _controls;
  DriverResult _result = DriverResult::Running;
  std::string _reason;
  bool _started = false;
  double _playStart = -1.0;
  double _lastTap = -1.0;
  double _boxSince = -1.0;
  int _introTaps = 0;
  int _engineTaps = 0;
  int _collected = 0;
  bool _hasTarget = false;
  /// The lift ride: Off, or the step under way.
  enum class LiftStep { Off, LineUp, DriveOn, Ride, Done };
  LiftStep _lift = LiftStep::Off;
  LiftRide _ride;
  Vec2 _target{0.0f};
  bool _braking = false;
};

}  // namespace autopilot
