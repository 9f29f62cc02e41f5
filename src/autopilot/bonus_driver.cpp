/*
 * Plays a bonus course one frame at a time. Tick advances the controls, then acts on the game
 * state: it clicks the intro button, brings brake, engine and lever into driving order, and from
 * then on calls Drive. Drive chooses a box and hands it to Aim, or hands the frame to RideLift
 * while a lift step is under way; Aim turns a point and a speed into wheel and pedal orders.
 * Intro, engine and lever taps share _lastTap, so each spaces out the next. Once _result leaves
 * Running, Tick does no more than advance the controls.
 */
#include "autopilot/bonus_driver.hpp"

#include "autopilot/bonus_view.hpp"
#include "autopilot/pad_run.hpp"
#include "autopilot/parking_view.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "game/vehicle/car_engine.hpp"
#include "game/vehicle/car_readout.hpp"
#include "game/vehicle/cars.hpp"
#include "game/vehicle/game_run.hpp"
#include "game/vehicle/gear_box.hpp"
#include "physics/vehicle_controller.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace autopilot {

namespace {
using CarEnum::GameState;

// Game seconds between two taps of the same control, so the gear box's settle passes.
constexpr double kTapInterval = 0.4;
// Steps of the straight-line checks, metres.
constexpr float kStep = 0.5f;

double Now() { return engine::Engine::Get().time().GameSeconds(); }

// Yaw 0 points along +z and a yaw of 90 degrees along +x; the Vec2 holds world (x, z), so its y is
// a world z.
Vec2 Heading(float yawRadians) { return {std::sin(yawRadians), std::cos(yawRadians)}; }
}  // namespace

BonusDriver::BonusDriver(BonusDriverConfig config) : _config(config) {}

// Ends the drive: with _result no longer Running, Tick gives no further orders, so the fingers
// must be lifted here.
void BonusDriver::Fail(DriverResult result, const std::string& why) {
  _result = result;
  _reason = why;
  _controls.ReleaseAll();
  if (result != DriverResult::Won) engine::Log::Warning("autopilot: " + why);
}

bool BonusDriver::ClearOfZones(Vec2 from, Vec2 to) const {
  const auto zones = BonusView::DeathZones();
  const float length = glm::length(to - from);
  for (float d = 0.0f; d <= length; d += kStep) {
    // A zero-length line would divide by zero; it is tested as the single point `from`.
    const Vec2 p = from + (to - from) * (length > 0.0f ? d / length : 0.0f);
    for (const auto& z : zones)
      if (z.Distance(p) < _config.ZoneMargin) return false;
  }
  return true;
}

// Uses where the enemies are now, with no prediction. With the default 9 m look-ahead, 19 points
// are tested against each enemy, so the watched area is a band with rounded ends.
bool BonusDriver::EnemyAhead(Vec2 front, Vec2 heading) const {
  for (const Vec2 e : BonusView::Enemies())
    for (float d = 0.0f; d <= _config.EnemyLookAhead; d += kStep)
      if (glm::length(front + heading * d - e) < _config.EnemyClearance) return true;
  return false;
}

bool BonusDriver::PickTarget(Vec2 at) {
  // The nearest box reachable in a straight line clear of the water; the nearest at all when none is.
  // Boxes up a lift come after the rest: the ride up ends the way back.
  const auto all = BonusView::Boxes();
  if (all.empty()) return false;
  std::vector<Vec2> boxes;
  for (const auto& b : all)
    if (!b.UpALift) boxes.push_back(b.At);
  if (boxes.empty()) {
    // Starts the ride only from Off. After Done the step stays Done, so later boxes on a deck are
    // driven to directly.
    if (_lift == LiftStep::Off) _lift = LiftStep::LineUp;
    for (const auto& b : all) boxes.push_back(b.At);
  }
  // `best` keeps its maximum value when no box has a clear line; that is how the choice below
  // knows to fall back to pickAny.
  float best = std::numeric_limits<float>::max(), bestAny = best;
  Vec2 pick{0.0f}, pickAny{0.0f};
  for (const Vec2 b : boxes) {
    const float d = glm::length(b - at);
    if (d < bestAny) {
      bestAny = d;
      pickAny = b;
    }
    // The distance is compared first, so the costlier zone check runs only for a box that could
    // win.
    if (d < best && ClearOfZones(at, b)) {
      best = d;
      pick = b;
    }
  }
  _target = best < std::numeric_limits<float>::max() ? pick : pickAny;
  _hasTarget = true;
  // Each new target gets the full BoxSeconds.
  _boxSince = Now();
  return true;
}

void BonusDriver::Pedals(float want, float speed) {
  // Brake pulses hold the speed; hysteresis keeps them from flickering.
  if (want <= 0.0f) {
    _controls.SetGas(false);
    _controls.SetBrake(true);
    return;
  }
  // For a wanted 5.5 m/s the brake goes on above 6.5 and stays on until the speed is below 5.6;
  // gas is given only below 5.5. In between, the car rolls with neither pedal.
  if (_braking && speed < want + 0.1f) _braking = false;
  if (!_braking && speed > want + 1.0f) _braking = true;
  _controls.SetBrake(_braking);
  _controls.SetGas(!_braking && speed < want);
}

// The time is stored only when the lever accepted the move, so a refused move can be tried again
// on the next frame, while an accepted one blocks further taps for kTapInterval.
bool BonusDriver::Tap(int position) {
  if (_lastTap >= 0.0 && Now() - _lastTap < kTapInterval) return false;
  if (!_controls.MoveLever(position)) return false;
  _lastTap = Now();
  return true;
}

void BonusDriver::RideLift() {
  Cars* car = GameRun::CurrentCar();
  LiftView::Lift lift;
  // The lift is looked up afresh on each call from the current target. With no car or no lift the
  // ride counts as Done, and Drive then steers straight for the box.
  if (!car || !LiftView::LiftTo(_target, lift)) {
    _lift = LiftStep::Done;
    return;
  }
  const engine::Vec3 p3 = CarPosition(car->gameObject());
  const Vec2 at{p3.x, p3.z};
  const Vec2 along = Heading(lift.Yaw);
  // Aiming past the centre keeps the aim point ahead of the car until it stops; aiming at the
  // centre itself would make the steering angle swing as the car reaches it.
  const Vec2 beyond = lift.At + along * 3.0f;
  switch (_lift) {
    case LiftStep::LineUp: {
      // On the lift's axis behind it, so the car drives on straight.
      const Vec2 start = lift.At - along * _config.LiftApproach;
      Aim(start, _config.TurnSpeed);
      if (glm::length(start - at) < 1.5f) _lift = LiftStep::DriveOn;
      return;
    }
    case LiftStep::DriveOn:
      Aim(beyond, _config.LiftSpeed);
      // This is the signed distance left along the lift's axis, ignoring any sideways offset. With
      // the default LiftStop the step changes 0.5 m before the centre, and also if the car has
      // already passed it.
      if (glm::dot(lift.At - at, along) < _config.LiftStop) {
        _lift = LiftStep::Ride;
        _ride.Reset();
      }
      return;
    case LiftStep::Ride:
      // Passing Tap in makes the ride's lever moves obey the same spacing as the driver's own.
      if (_ride.Tick(lift, _controls, [this](int position) { return Tap(position); }) == LiftRide::Step::Done) {
        _lift = LiftStep::Done;
        // The lift steps themselves count against BoxSeconds, as Drive checks the time first; the
        // restart gives the stretch from lift to box a full budget.
        _boxSince = Now();
      }
      return;
    default: return;
  }
}

void BonusDriver::Drive() {
  Cars* car = GameRun::CurrentCar();
  if (!car) return;
  const engine::Vec3 p3 = CarPosition(car->gameObject());
  const Vec2 at{p3.x, p3.z};

  // The target is kept until the collected count changes, so the car does not waver between two
  // boxes at similar distances.
  if (BonusView::Collected() != _collected || !_hasTarget) {
    _collected = BonusView::Collected();
    if (!PickTarget(at)) return;
  }
  if (Now() - _boxSince > _config.BoxSeconds) {
    // The message counts from one: with two boxes collected, the box being sought is number 3.
    Fail(DriverResult::Stuck, "box " + std::to_string(_collected + 1) + " not reached in " +
                                  std::to_string(static_cast<int>(_config.BoxSeconds)) + " s");
    return;
  }
  if (_lift != LiftStep::Off && _lift != LiftStep::Done) {
    RideLift();
    return;
  }
  Aim(_target, glm::length(_target - at) < _config.NearBox ? _config.TurnSpeed : _config.CruiseSpeed);
}

void BonusDriver::Aim(Vec2 to, float want) {
  Cars* car = GameRun::CurrentCar();
  if (!car) return;
  const engine::Vec3 p3 = CarPosition(car->gameObject());
  const Vec2 at{p3.x, p3.z};
  const float yaw = CarYawDegrees(car->gameObject()) * engine::kDeg2Rad;
  const Vec2 heading = Heading(yaw);
  physics::VehicleController* vc = car->Controller.Get();
  const float speed = vc ? vc->SpeedMs() : 0.0f;
  const Vec2 d = to - at;
  const float distance = glm::length(d);
  // Signed angle from the car's heading to the aim point: 0 is dead ahead, and a size above pi/2
  // means the point lies behind.
  const float alpha = std::atan2(glm::dot(d, SideVector(yaw)), glm::dot(d, heading));
  // Pure pursuit on the straight line to the box: the arc through the aim point.
  const float wheelbase = vc ? vc->Settings.Wheelbase : 2.7f;
  const float maxSteer = vc ? vc->MaxSteerAngle * engine::kDeg2Rad : 0.6f;
  const float steer = PadRun::PursuitSteer(at, yaw, to, wheelbase, _config.LookAhead, maxSteer);
  const float lock = _controls.WheelLock();
  // Road-wheel angle becomes HUD wheel angle in proportion: half of maxSteer asks for half of the
  // lock. The rate is per call and assumes 60 calls a second, so 540 degrees per second gives 9
  // degrees each time.
  _controls.SteerTowards(steer / std::max(1e-3f, maxSteer) * lock, _config.WheelRate / 60.0f);

  // Beyond about 29 degrees off the heading the car slows down; taking the minimum keeps a slower
  // request, such as LiftSpeed, as it is.
  if (std::fabs(alpha) > 0.5f) want = std::min(want, _config.TurnSpeed);
  // The look-ahead starts 2 m ahead of the car's position. A stop for an enemy comes after the
  // turn limit and overrides it, and it also rules out coasting below.
  if (EnemyAhead(at + heading * 2.0f, heading)) want = 0.0f;
  // Far from the aim and heading at it, the car keeps the speed a pad gave it (the jump needs it).
  const bool coast = want > 0.0f && distance > 2.0f * _config.NearBox && std::fabs(alpha) < 0.3f;
  Pedals(want, PadRun::HeldSpeed(want, speed, coast));
}

void BonusDriver::Tick() {
  _controls.Tick();
  if (_result != DriverResult::Running) return;
  GameRun* gm = GameRun::Current();
  Cars* car = GameRun::CurrentCar();
  if (!gm || !car || !BonusView::IsCourse()) return;
  switch (gm->GameState) {
    case GameState::None:
      // The first click goes out at once and later ones over a second apart. After five accepted
      // clicks without a change of state, the next attempt gives up.
      if (engine::GameObject* play = ParkingView::PlayButton(); play && (_introTaps == 0 || Now() - _lastTap > 1.0)) {
        if (_introTaps >= 5) {
          Fail(DriverResult::Stuck, "the intro's play button does not start the run");
          return;
        }
        if (_controls.Click(*play)) {
          ++_introTaps;
          _lastTap = Now();
        }
      }
      return;
    case GameState::Revive: Fail(DriverResult::Lost, "crash: the revive offer opened"); return;
    case GameState::EndGame:
      // The end of the run is a win only if every box was collected.
      if (BonusView::Collected() == BonusView::BoxCount()) {
        _controls.ReleaseAll();
        _result = DriverResult::Won;
      } else {
        Fail(DriverResult::Lost, "the run ended after " + std::to_string(BonusView::Collected()) + " of " +
                                     std::to_string(BonusView::BoxCount()) + " boxes");
      }
      return;
    case GameState::Play: break;
  }
  // Start-up goes in a fixed order, P, engine, D, with at most one action per frame. The brake is
  // pressed throughout, so the car does not roll off before Drive takes over.
  if (!_started) {
    if (_playStart < 0.0) _playStart = Now();
    if (!_controls.Ready()) return;
    _controls.SetBrake(true);
    // This one check spaces all the start-up taps, which is why the lever is moved directly below
    // instead of through Tap.
    if (Now() - _playStart < _config.StartDelay || (_lastTap >= 0.0 && Now() - _lastTap < kTapInterval)) return;
    GearBox* gear = GearBox::InstanceIfExists();
    CarEngine* engineCar = car->CEngine.Get();
    if (engineCar && !engineCar->IsEngineStart()) {
      // The engine button works in P only.
      if (gear && !gear->IsGearP()) {
        if (_controls.MoveLever(GearBox::PositionP)) _lastTap = Now();
      } else if (++_engineTaps > 5) {
        Fail(DriverResult::Stuck, "the engine does not start");
      } else if (_controls.ClickEngine()) {
        _lastTap = Now();
      }
      return;
    }
    if (gear && !gear->IsGearD()) {
      if (_controls.MoveLever(GearBox::PositionD)) _lastTap = Now();
      return;
    }
    // Set once and not cleared here, so the start-up checks are not repeated; driving begins in
    // this same frame.
    _started = true;
  }
  Drive();
}

}  // namespace autopilot
