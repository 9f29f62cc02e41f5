#include "autopilot/autopilot_driver.hpp"

#include "autopilot/car_spec_geometry.hpp"
#include "autopilot/license_view.hpp"
#include "autopilot/lift_view.hpp"
#include "autopilot/pad_run.hpp"
#include "autopilot/parking_view.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "game/flow/game_manager.hpp"
#include "game/modes/vodid_city.hpp"
#include "game/vehicle/car_engine.hpp"
#include "game/vehicle/car_readout.hpp"
#include "game/vehicle/car_spec.hpp"
#include "game/vehicle/cars.hpp"
#include "game/vehicle/gear_box.hpp"
#include "physics/vehicle_controller.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace autopilot {

namespace {

using CarEnum::CurrentGear;
using CarEnum::GameState;

// Speed below which the car counts as standing, m/s.
constexpr float kStanding = 0.05f;
// Game seconds between two taps of the same control, so the gear box's 0.12 s settle passes.
constexpr double kTapInterval = 0.4;
// The lift a gate names stands this near its middle, metres.
constexpr float kLiftReach = 1.0f;

double Now() { return engine::Engine::Get().time().GameSeconds(); }

struct CarState {
  Pose2 Pose;
  float Speed = 0.0f;  // signed, m/s
  float Steer = 0.0f;  // road-wheel angle, radians
};

CarState ReadCar(Cars& car, const CarGeometry& g) {
  CarState s;
  const engine::Vec3 p = CarPosition(car.gameObject());
  const float yaw = WrapAngle(CarYawDegrees(car.gameObject()) * engine::kDeg2Rad);
  s.Pose = g.RearAxleFromCenter({p.x, p.z}, yaw);
  if (physics::VehicleController* vc = car.Controller.Get()) {
    s.Speed = vc->SpeedMs();
    s.Steer = std::clamp(vc->Steering, -1.0f, 1.0f) * vc->MaxSteerAngle * engine::kDeg2Rad;
  }
  return s;
}

int PositionOf(MotionDirection d) { return d == MotionDirection::Forward ? GearBox::PositionD : GearBox::PositionR; }

}  // namespace

const char* ToString(DriverResult result) {
  switch (result) {
    case DriverResult::Running: return "running";
    case DriverResult::Won: return "win";
    case DriverResult::Lost: return "lose";
    case DriverResult::Stuck: return "stuck";
  }
  return "?";
}

AutopilotDriver::AutopilotDriver(DriverConfig config)
    : _config(std::move(config)), _follower(CarGeometry{}), _street(CarGeometry{}) {
  if (_config.Margins.empty()) _config.Margins.push_back(_config.Planner.Margin);
}

namespace {

// The map and collision checker of the loaded city, kept from one fare's driver to the next: the
// city stays loaded between fares, and rasterising its streets takes longer than a short fare.
struct KeptCity {
  engine::Handle<VodidCity> City;
  CarGeometry Car;
  std::shared_ptr<LevelMap> Map;
  std::shared_ptr<CollisionChecker> Checker;
};

KeptCity& Kept() {
  static KeptCity kept;
  return kept;
}

}  // namespace

void AutopilotDriver::Fail(DriverResult result, const std::string& why) {
  _result = result;
  _reason = why;
  _controls.ReleaseAll();
  _phase = Phase::Done;
  if (result != DriverResult::Won) engine::Log::Warning("autopilot: " + why);
}

void AutopilotDriver::Go(Phase phase) {
  _phase = phase;
  _phaseStart = Now();
}

double AutopilotDriver::PhaseSeconds() const { return Now() - _phaseStart; }

bool AutopilotDriver::SeeLevel() {
  Cars* car = GameManager::CurrentCar();
  const LevelDefinition* level = ParkingView::Level();
  if (!car || !level) return false;
  const CarSpec* model = CarSpecs::Get(car->Id);
  const CarSpec fallback;
  const CarSpec& s = model ? *model : fallback;
  _car = GeometryOf(s);
  // The steering setting may limit the lock below the model's.
  if (const physics::VehicleController* vc = car->Controller.Get()) _car.MaxSteer = vc->MaxSteerAngle * engine::kDeg2Rad;
  _headOffset = 0.5f * s.Length - 0.15f;
  if (engine::GameObject* head = car->CarHead.Get()) {
    const engine::Vec3 d = head->transform().position() - car->gameObject().transform().position();
    _headOffset = glm::dot(d, car->gameObject().transform().forward());
  }
  if (!s.EngineConfigList.empty()) {
    _creepForward = s.EngineConfigList[0].MaxSpeedForward / 3.6f;
    _creepReverse = s.EngineConfigList[0].MaxSpeedReverse / 3.6f;
  }
  FollowerConfig follow = _config.Follower;
  // The road wheels turn as fast as the finger turns the wheel allows, with some room to spare.
  const float lock = std::max(1.0f, _controls.WheelLock());
  follow.SteerRate = 0.85f * _config.WheelRate / lock * _car.MaxSteer;
  follow.MaxReverseSpeed = std::min(follow.MaxReverseSpeed, _creepReverse);
  _follower = PathFollower(_car, follow);
  FollowerConfig street = _config.Street;
  street.SteerRate = follow.SteerRate;
  street.MaxReverseSpeed = follow.MaxReverseSpeed;
  _street = PathFollower(_car, street);
  if (ParkingView::IsCity()) _config.Planner.MaxExpansions = std::max(_config.Planner.MaxExpansions, _config.CityMaxExpansions);
  KeptCity& kept = Kept();
  VodidCity* city = VodidCity::InstanceIfExists();
  if (city && kept.City == city && kept.Car == _car) {
    _map = kept.Map;
    _checker = kept.Checker;
    return true;
  }
  kept = {};  // another level, city or car: what was kept is of no more use
  _map = std::make_shared<LevelMap>(*level);
  _checker = std::make_shared<CollisionChecker>(_map->Map(), _car);
  if (!_map->Gates().empty()) _openChecker = std::make_unique<CollisionChecker>(_map->OpenMap(), _car);
  if (city && !_openChecker) kept = {city->GetHandle<VodidCity>(), _car, _map, _checker};
  return true;
}

int AutopilotDriver::CurrentGearDirection() const {
  GearBox* gear = GearBox::InstanceIfExists();
  if (!gear) return 0;
  if (gear->IsGearD()) return 1;
  if (gear->IsGearR()) return -1;
  return 0;
}

void AutopilotDriver::HoldStill() {
  _gassing = false;
  _braking = true;
  _controls.SetGas(false);
  _controls.SetBrake(true);
}

void AutopilotDriver::Pedals(float speed, float alongGear) {
  if (speed <= 0.0f || alongGear < -kStanding) {
    HoldStill();
    return;
  }
  // Brake pulses hold a speed under the creep speed; hysteresis keeps them from flickering.
  if (_braking && alongGear < speed + 0.03f) _braking = false;
  if (!_braking && alongGear > speed + 0.2f) _braking = true;
  if (_braking) {
    HoldStill();
    return;
  }
  _controls.SetBrake(false);
  const float creep = CurrentGearDirection() < 0 ? _creepReverse : _creepForward;
  if (speed < creep + 0.1f || alongGear > speed) _gassing = false;
  else if (alongGear < speed - 0.05f) _gassing = true;
  _controls.SetGas(_gassing);
}

bool AutopilotDriver::Plan() {
  const auto& bays = _map->Bays();
  const auto found = std::find_if(bays.begin(), bays.end(), [&](const LevelBayGoal& b) { return b.Id == _bay; });
  const bool toFinish = _map->Finish() && _map->Finish()->Id == _bay;
  if (found == bays.end() && !toFinish) {
    Fail(DriverResult::Stuck, "the lit bay " + std::to_string(_bay) + " is not in the level file");
    return false;
  }
  const LevelBayGoal* bay = toFinish ? &*_map->Finish() : &*found;
  if (_plansForBay >= _config.MaxPlansPerBay) {
    Fail(DriverResult::Stuck, "bay " + std::to_string(_bay) + ": " + std::to_string(_plansForBay) + " plans did not park");
    return false;
  }
  ++_plansForBay;
  _onStreet = false;
  _turning = false;
  if (ParkingView::IsCity() && PlanStreets()) return true;
  const CarState s = ReadCar(*GameManager::CurrentCar(), _car);
  // A bay without a direction spot takes the car either way round: plan both, keep the shorter.
  // At a kerb the car comes along the street: it parks the way it faces unless that fails.
  const bool kerbside = ParkingView::IsCity() && !bay->Bay.DirectionRequired;
  const bool facing = std::fabs(WrapAngle(s.Pose.yaw - bay->Bay.Yaw)) > 0.5f * engine::kPi;
  std::vector<PlanGoal> goals{bay->Goal(_car, _headOffset, kerbside && facing)};
  if (!bay->Bay.DirectionRequired) goals.push_back(bay->Goal(_car, _headOffset, kerbside ? !facing : true));
  PlanStatus last = PlanStatus::Unreachable;
  // With barriers in the level, plan as if they stood open; a path through one that is down
  // first drives onto its switch, with the barriers down.
  std::optional<PlannedPath> path =
      Search(s.Pose, goals, _openChecker ? *_openChecker : *_checker, last, kerbside);
  _gate = path ? ClosedGateOn(*path) : -1;
  if (_gate >= 0) {
    const LevelGate& gate = _map->Gates()[static_cast<std::size_t>(_gate)];
    path = Search(s.Pose, {gate.SwitchGoal(_car, _headOffset)}, *_checker, last);
    if (!path) {
      Fail(DriverResult::Stuck, "bay " + std::to_string(_bay) + ": no plan to the switch of " + gate.Name + " (" +
                                    ToString(last) + ")");
      return false;
    }
  }
  if (!path) {
    Fail(DriverResult::Stuck, "bay " + std::to_string(_bay) + ": no plan (" + ToString(last) + ")");
    return false;
  }
  _driven.Add(*path, _openChecker && _gate < 0 ? *_openChecker : *_checker);
  _follower.SetPath(std::move(*path));
  _stalledSince = -1.0;
  return true;
}

std::optional<PlannedPath> AutopilotDriver::Search(const Pose2& from, const std::vector<PlanGoal>& goals,
                                                   const CollisionChecker& checker, PlanStatus& last,
                                                   bool firstThatFits) {
  for (float margin : _config.Margins) {
    PlannerConfig cfg = _config.Planner;
    cfg.Margin = margin;
    cfg.AllowForward = _allowForward;
    cfg.AllowReverse = _allowReverse;
    const HybridAStarPlanner planner(checker, cfg);
    std::optional<PlanResult> best;
    float bestCost = 0.0f;
    for (const PlanGoal& goal : goals) {
      if (best && firstThatFits) break;
      PlanResult r = planner.Plan(from, goal);
      _plans.push_back({_bay, r.Status, r.Expansions, r.Ok() ? r.Path.Length() : 0.0f, r.Ok() ? r.Path.Cusps() : 0, margin});
      last = r.Status;
      if (!r.Ok()) continue;
      const float cost = r.Path.Length() + cfg.SwitchCost * static_cast<float>(r.Path.Cusps());
      if (!best || cost < bestCost) {
        bestCost = cost;
        best = std::move(r);
      }
    }
    if (best) return std::move(best->Path);
  }
  return std::nullopt;
}

int AutopilotDriver::ClosedGateOn(const PlannedPath& path) const {
  if (!_openChecker) return -1;
  const auto& gates = _map->Gates();
  for (const PathSegment& segment : path.Segments)
    for (const PathPoint& p : segment.Points) {
      // Only a barrier tells the two maps apart: a pose blocked with them down is under one.
      if (_checker->IsFree(p.Pose, 0.0f)) continue;
      const Vec2 at = p.Pose.Position();
      const auto nearest = std::min_element(gates.begin(), gates.end(), [&](const LevelGate& a, const LevelGate& b) {
        return glm::length(a.Barrier.Center - at) < glm::length(b.Barrier.Center - at);
      });
      // A pad's jump is never open: it is taken from its line-up.
      if (!nearest->Pad && (nearest->Lift ? LiftUp(*nearest) : LicenseView::BarrierOpenNear(nearest->SwitchCenter))) continue;
      return static_cast<int>(nearest - gates.begin());
    }
  return -1;
}

bool AutopilotDriver::Drivable(const PlannedPath& path) const {
  const float maxCurvature = _config.Planner.SteerUsage * _car.MaxCurvature();
  for (const PathSegment& seg : path.Segments) {
    float next = 0.0f;
    for (const PathPoint& p : seg.Points) {
      if (std::fabs(p.Curvature) > maxCurvature + 1e-4f) return false;
      if (p.S < next && &p != &seg.Points.back()) continue;
      if (!_checker->IsFree(p.Pose, _config.StreetMargin)) return false;
      next = p.S + 0.3f;
    }
  }
  return true;
}

bool AutopilotDriver::PlanStreets() {
  const CarState s = ReadCar(*GameManager::CurrentCar(), _car);
  std::vector<Vec2> corners = LaneCorners(s.Pose.Position(), ParkingView::Route(), _map->Map(), _config.Lane);
  PlannedPath lane = FilletedPath(corners, _config.Lane);
  // Near the bay (or with no route) the planner parks from here.
  if (lane.Empty() || lane.Length() < _config.Lane.LeadIn) return false;
  if (std::fabs(WrapAngle(s.Pose.yaw - lane.Segments.front().Points.front().Pose.yaw)) > _config.JoinHeading) {
    // The lane runs another way than the car faces: the planner turns it round onto the lane.
    corners.erase(corners.begin());
    const PlannedPath along = FilletedPath(corners, _config.Lane);
    if (along.Length() < _config.JoinDistance + _config.Lane.LeadIn) return false;
    const Pose2 join = PathFrom(along, _config.JoinDistance).Segments.front().Points.front().Pose;
    PlannerConfig cfg = _config.Planner;
    cfg.Margin = _config.Margins.front();
    PlanResult r = HybridAStarPlanner(*_checker, cfg).Plan(s.Pose, {join, 0.3f, 0.1f, false});
    _plans.push_back({_bay, r.Status, r.Expansions, r.Ok() ? r.Path.Length() : 0.0f, r.Ok() ? r.Path.Cusps() : 0, cfg.Margin});
    if (!r.Ok()) return false;
    _driven.Add(r.Path, *_checker);
    _follower.SetPath(std::move(r.Path));
    _turning = true;
    _stalledSince = -1.0;
    return true;
  }
  if (!Drivable(lane)) {
    engine::Log::Info("autopilot: the lane to bay " + std::to_string(_bay) + " is blocked; planning the whole way");
    return false;
  }
  _plans.push_back({_bay, PlanStatus::Found, 0, lane.Length(), 0, _config.StreetMargin});
  _driven.Add(lane, *_checker);
  _street.SetPath(std::move(lane));
  _onStreet = true;
  _stalledSince = -1.0;
  return true;
}

bool AutopilotDriver::RedLightAhead(const Cars& car, int direction) const {
  if (direction <= 0) return false;
  const engine::Vec3 p = CarPosition(car.gameObject());
  const float yaw = CarYawDegrees(car.gameObject()) * engine::kDeg2Rad;
  const Vec2 forward = HeadingVector(yaw);
  const Vec2 head = Vec2(p.x, p.z) + forward * _headOffset;
  for (const LicenseView::StopLine& line : LicenseView::StopLines()) {
    // A line the front already stands on was crossed while it was green.
    if (!line.Red || line.Line.Distance(head) <= 0.0f) continue;
    for (float d = 0.0f; d <= _config.StopLineLookahead; d += 0.25f)
      if (line.Line.Distance(head + forward * d) <= 0.0f) return true;
  }
  return false;
}

bool AutopilotDriver::MovingThingAhead(const Cars& car, int direction) {
  _moving.Refresh();
  if (_moving.Empty() || direction == 0) return false;
  const engine::Vec3 p = CarPosition(car.gameObject());
  const float yaw = CarYawDegrees(car.gameObject()) * engine::kDeg2Rad;
  const auto* vc = car.Controller.Get();
  const float speed = std::max(vc ? std::fabs(vc->SpeedMs()) : 0.0f, _config.MovingSpeedFloor);
  const OrientedBox body{{p.x, p.z}, {0.5f * _car.Width + _config.MovingSideRoom, _headOffset + _config.MovingFrontRoom}, yaw};
  const Vec2 way = HeadingVector(yaw) * static_cast<float>(direction);
  // Driving on, the car meets something in the next seconds: wait, unless it would then stand in
  // that thing's way, where going on is the way out.
  const auto driving = [&](float t) {
    OrientedBox b = body;
    b.Center += way * std::min(speed * t, _config.MovingLookahead);
    return b;
  };
  const auto standing = [&](float) { return body; };
  return _moving.Meets(driving, _config.MovingHorizon) && !_moving.Meets(standing, _config.MovingHorizon);
}

void AutopilotDriver::Signals() {
  Cars* car = GameManager::CurrentCar();
  if (!car || (_lastSignalTap >= 0.0 && Now() - _lastSignalTap < kTapInterval)) return;
  const engine::Vec3 p = CarPosition(car->gameObject());
  const Vec2 head = Vec2(p.x, p.z) + HeadingVector(CarYawDegrees(car->gameObject()) * engine::kDeg2Rad) * _headOffset;
  // The signal of the nearest check within reach, or none.
  int want = 0;  // -1 left, 1 right
  float nearest = _config.SignalReach;
  for (const LicenseView::Signal& check : LicenseView::Signals())
    if (const float d = check.Spot.Distance(head); d <= nearest) {
      nearest = d;
      want = check.Right ? 1 : -1;
    }
  const bool left = LicenseView::SignalOn(false), right = LicenseView::SignalOn(true);
  const char* button = nullptr;
  if (want < 0 && !left) button = "SignalLeft";
  else if (want > 0 && !right) button = "SignalRight";
  else if (want >= 0 && left) button = "SignalLeft";
  else if (want <= 0 && right) button = "SignalRight";
  if (!button) return;
  engine::GameObject* node = engine::Engine::Get().Find(std::string("Canvas/SafeArea/LightButtons/") + button);
  if (node && node->activeInHierarchy() && _controls.Click(*node)) _lastSignalTap = Now();
}

void AutopilotDriver::Drive() {
  Cars* car = GameManager::CurrentCar();
  const CarState s = ReadCar(*car, _car);
  if (RedLightAhead(*car, CurrentGearDirection())) {
    // Behind the stop line until the light turns green; the path waits where it is.
    HoldStill();
    _stalledSince = -1.0;
    return;
  }
  if (MovingThingAhead(*car, CurrentGearDirection())) {
    // A pedestrian or a traffic car will be in the way: let it pass where the car stands.
    HoldStill();
    _stalledSince = -1.0;
    if (_waitingSince < 0.0) _waitingSince = Now();
    if (Now() - _waitingSince > _config.MaxMovingWait) Fail(DriverResult::Stuck, "the way stayed blocked by traffic");
    return;
  }
  _waitingSince = -1.0;
  PathFollower& follower = Follower();
  const FollowCommand cmd = follower.Update(s.Pose, s.Speed, s.Steer);
  _steer = cmd.Steer;
  const float lock = _controls.WheelLock();
  _controls.SteerTowards(cmd.Steer / std::max(1e-3f, _car.MaxSteer) * lock, _config.WheelRate / 60.0f);
  if (cmd.Event == FollowEvent::GoalReached || follower.Finished()) {
    HoldStill();
    // The end of the street part or of a turn onto it: plan on from here.
    Go(_onStreet || _turning ? Phase::Planning : Phase::Settling);
    return;
  }
  if (follower.WaitingForReplan()) {
    HoldStill();
    if (std::fabs(s.Speed) < kStanding) Go(Phase::Planning);
    return;
  }
  const int want = cmd.Direction == MotionDirection::Forward ? 1 : -1;
  if (CurrentGearDirection() != want) {
    HoldStill();
    if (std::fabs(s.Speed) < kStanding) {
      _wantPosition = PositionOf(cmd.Direction);
      _leverTaps = 0;
      _afterShift = Phase::Driving;
      Go(Phase::Shifting);
    }
    return;
  }
  Pedals(cmd.Speed, s.Speed * static_cast<float>(want));
  // A car that stands while asked to move is held by something: plan again from where it is.
  if (cmd.Speed > 0.0f && std::fabs(s.Speed) < kStanding) {
    if (_stalledSince < 0.0) _stalledSince = Now();
    if (Now() - _stalledSince > _config.StallSeconds) {
      HoldStill();
      Go(Phase::Planning);
    }
  } else {
    _stalledSince = -1.0;
  }
}

void AutopilotDriver::Shift() {
  HoldStill();
  _controls.SteerTowards(_steer / std::max(1e-3f, _car.MaxSteer) * _controls.WheelLock(), _config.WheelRate / 60.0f);
  GearBox* gear = GearBox::InstanceIfExists();
  if (gear && GearBox::PositionOf(gear->CurrentGear) == _wantPosition) {
    Go(_afterShift);
    return;
  }
  if (_lastTap >= 0.0 && Now() - _lastTap < kTapInterval) return;
  if (_leverTaps >= _config.LeverTries) {
    // The gear box refuses this gear here (a level that is to be won in one gear): plan without it.
    if (_wantPosition == GearBox::PositionR) _allowReverse = false;
    else if (_wantPosition == GearBox::PositionD) _allowForward = false;
    if (_wantPosition == GearBox::PositionP || (!_allowForward && !_allowReverse)) {
      Fail(DriverResult::Stuck, "the gear lever does not engage position " + std::to_string(_wantPosition));
      return;
    }
    engine::Log::Info("autopilot: the lever refuses position " + std::to_string(_wantPosition) + "; planning without it");
    Go(Phase::Planning);
    return;
  }
  if (_controls.MoveLever(_wantPosition)) {
    ++_leverTaps;
    _lastTap = Now();
  }
}

bool AutopilotDriver::LiftUp(const LevelGate& gate) {
  LiftView::Lift lift;
  return LiftView::LiftAt(gate.SwitchCenter, kLiftReach, lift) && lift.Arrived;
}

void AutopilotDriver::RideLift(const LevelGate& gate) {
  LiftView::Lift lift;
  if (!LiftView::LiftAt(gate.SwitchCenter, kLiftReach, lift)) {
    Fail(DriverResult::Stuck, "bay " + std::to_string(_bay) + ": " + gate.Name + " is gone");
    return;
  }
  const auto tap = [this](int position) {
    if (_lastTap >= 0.0 && Now() - _lastTap < kTapInterval) return false;
    if (!_controls.MoveLever(position)) return false;
    _lastTap = Now();
    return true;
  };
  if (_ride.Tick(lift, _controls, tap) == LiftRide::Step::Done) {
    // Up on the deck in D: plan on from the lift.
    _ride.Reset();
    _gate = -1;
    Go(Phase::Planning);
  } else if (_ride.Current() == LiftRide::Step::Boarding && !lift.CarAboard && PhaseSeconds() > _config.SettleSeconds) {
    // Short of both markers on the lift: drive onto it again.
    Go(Phase::Planning);
  }
}

void AutopilotDriver::Jump(const LevelGate& gate) {
  Cars* car = GameManager::CurrentCar();
  const engine::Vec3 p = CarPosition(car->gameObject());
  const Vec2 at{p.x, p.z};
  const float yaw = CarYawDegrees(car->gameObject()) * engine::kDeg2Rad;
  const physics::VehicleController* vc = car->Controller.Get();
  const float speed = vc ? vc->SpeedMs() : 0.0f;
  const Vec2 along = HeadingVector(gate.SwitchYaw);
  const float past = glm::dot(at - gate.Landing, along);
  if (PhaseSeconds() > _config.JumpSeconds) {
    Fail(DriverResult::Stuck, "bay " + std::to_string(_bay) + ": the jump over " + gate.Name + " did not land");
    return;
  }
  if (past < 0.5f * _car.Length) {
    // On the pad's axis, a few metres ahead, the wheels held straight over the pad and the ramp.
    const Vec2 aim = gate.SwitchCenter + along * (glm::dot(at - gate.SwitchCenter, along) + 6.0f);
    const float steer = PadRun::PursuitSteer(at, yaw, aim, _car.Wheelbase, 6.0f, _car.MaxSteer);
    _steer = steer;
    _controls.SteerTowards(steer / std::max(1e-3f, _car.MaxSteer) * _controls.WheelLock(), _config.WheelRate / 60.0f);
    _controls.SetBrake(false);
    _controls.SetGas(speed < _config.PadRunSpeed);
    return;
  }
  // Landed with the whole car past the water: stop, then plan on from where it stands.
  HoldStill();
  _controls.SteerTowards(0.0f, _config.WheelRate / 60.0f);
  if (std::fabs(speed) < kStanding) {
    _gate = -1;
    Go(Phase::Planning);
  }
}

void AutopilotDriver::Settle() {
  HoldStill();
  if (_gate >= 0 && _map->Gates()[static_cast<std::size_t>(_gate)].Pad) {
    // Lined up behind the pad: the run goes forward in D.
    if (CurrentGearDirection() == 1) {
      Go(Phase::Jumping);
    } else {
      _wantPosition = GearBox::PositionD;
      _leverTaps = 0;
      _afterShift = Phase::Jumping;
      Go(Phase::Shifting);
    }
    return;
  }
  if (_gate >= 0 && _map->Gates()[static_cast<std::size_t>(_gate)].Lift) {
    RideLift(_map->Gates()[static_cast<std::size_t>(_gate)]);
    return;
  }
  if (_gate >= 0) {
    // On the switch: wait for the barrier to stand open, then plan through it.
    const LevelGate& gate = _map->Gates()[static_cast<std::size_t>(_gate)];
    if (LicenseView::BarrierOpenNear(gate.SwitchCenter) || PhaseSeconds() > _config.BarrierSeconds) {
      _gate = -1;
      Go(Phase::Planning);
    }
    return;
  }
  if (ParkingView::Light(_bay) == ParkingView::BayLight::Parked) {
    _wantPosition = GearBox::PositionP;
    _leverTaps = 0;
    _afterShift = Phase::Passing;
    Go(Phase::Shifting);
    return;
  }
  // Standing at the end of the path, yet the bay stays orange: correct from here.
  if (PhaseSeconds() > _config.SettleSeconds) Go(Phase::Planning);
}

void AutopilotDriver::Pass() {
  HoldStill();
  const int lit = ParkingView::CurrentBay();
  if (lit != _bay) {
    // The bay passed and the next one is lit (or, after the last, none).
    ++_passed;
    _bay = lit;
    _plansForBay = 0;
    _parkTaps = 0;
    // A test goes on from the last bay to its finish zone.
    if (lit < 0 && _map->Finish()) _bay = _map->Finish()->Id;
    if (_bay >= 0) {
      Go(Phase::Planning);
    } else if (ParkingView::IsCity() && ParkingView::AllPassed()) {
      // A fare ends with the run still in play: the win popup comes up over the standing taxi.
      _controls.ReleaseAll();
      _result = DriverResult::Won;
      _phase = Phase::Done;
    }
    return;
  }
  if (ParkingView::Light(_bay) != ParkingView::BayLight::Parked) {
    Go(Phase::Planning);
    return;
  }
  if (PhaseSeconds() > _config.PassSeconds) {
    // P was engaged before the bay counted the car: engage it again.
    if (++_parkTaps > _config.LeverTries) {
      Fail(DriverResult::Stuck, "bay " + std::to_string(_bay) + " shows green but does not pass in P");
      return;
    }
    if (_controls.MoveLever(GearBox::PositionD)) Go(Phase::Settling);
  }
}

void AutopilotDriver::Tick() {
  _controls.Tick();
  if (_result != DriverResult::Running) return;
  GameManager* gm = GameManager::InstanceIfExists();
  Cars* car = GameManager::CurrentCar();
  if (!gm || !car) {
    _phase = Phase::Waiting;
    return;
  }
  if (!_map && !SeeLevel()) return;

  switch (gm->GameState) {
    case GameState::None:
      _phase = Phase::Intro;
      if (engine::GameObject* play = ParkingView::PlayButton(); play && (_introTaps == 0 || PhaseSeconds() > 1.0)) {
        if (_introTaps >= 5) {
          Fail(DriverResult::Stuck, "the intro's play button does not start the run");
          return;
        }
        if (_controls.Click(*play)) {
          ++_introTaps;
          _phaseStart = Now();
        }
      }
      return;
    case GameState::Revive: Fail(DriverResult::Lost, "crash: the revive offer opened"); return;
    case GameState::EndGame:
      if (LicenseView::IsTest() ? LicenseView::Finished() : ParkingView::AllPassed()) {
        _passed = BayCount();
        _controls.ReleaseAll();
        _result = DriverResult::Won;
        _phase = Phase::Done;
      } else {
        Fail(DriverResult::Lost, "the run ended after " + std::to_string(_passed) + " bays");
      }
      return;
    case GameState::Play: break;
  }

  if (_phase == Phase::Waiting || _phase == Phase::Intro) {
    _playStart = Now();
    Go(Phase::Starting);
  }
  if (_phase != Phase::Starting) Signals();
  switch (_phase) {
    case Phase::Waiting:
    case Phase::Intro:
    case Phase::Done: return;
    case Phase::Starting: {
      if (!_controls.Ready()) return;
      HoldStill();
      if (Now() - _playStart < _config.StartDelay) return;
      CarEngine* engineCar = car->CEngine.Get();
      if (engineCar && !engineCar->IsEngineStart()) {
        // The engine button works in P only.
        GearBox* gear = GearBox::InstanceIfExists();
        if (gear && !gear->IsGearP()) {
          _wantPosition = GearBox::PositionP;
          _leverTaps = 0;
          _afterShift = Phase::Starting;
          Go(Phase::Shifting);
          return;
        }
        if (_lastTap < 0.0 || Now() - _lastTap > kTapInterval) {
          if (++_engineTaps > 5) {
            Fail(DriverResult::Stuck, "the engine does not start");
            return;
          }
          if (_controls.ClickEngine()) _lastTap = Now();
        }
        return;
      }
      _bay = ParkingView::CurrentBay();
      if (_bay >= 0) Go(Phase::Planning);
      return;
    }
    case Phase::Planning:
      HoldStill();
      if (std::fabs(ReadCar(*car, _car).Speed) >= kStanding) return;
      if (Plan()) Go(Phase::Driving);
      return;
    case Phase::Driving: Drive(); return;
    case Phase::Shifting: Shift(); return;
    case Phase::Settling: Settle(); return;
    case Phase::Jumping: Jump(_map->Gates()[static_cast<std::size_t>(_gate)]); return;
    case Phase::Passing: Pass(); return;
  }
}

}  // namespace autopilot
