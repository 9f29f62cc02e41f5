/*
 * Drives a traffic car by setting throttle, brakes and steering on its VehicleController, with a
 * few flags holding the state of the trip. RunCar brakes the car and starts SetOff, which after
 * Delay fixes both ends and raises _isMove; from then on Update compares the head with those ends.
 * Reaching one brakes the car, and DriveOnAfter releases it after StopTime if the trip goes on. A
 * hit by the player or a revive cancels the coroutines first, so no wait left from before can
 * release the brakes.
 */
#include "game/modes/car_npc.hpp"

#include "engine/engine.hpp"
#include "game/data/constants.hpp"
#include "physics/rigidbody.hpp"
#include "physics/vehicle_controller.hpp"

#include <algorithm>
#include <cmath>

namespace {
// Measured on the ground plane: a difference in height between head and target does not delay
// arrival.
float FlatDistance(const engine::Vec3& a, const engine::Vec3& b) { return glm::length(engine::Vec2(a.x - b.x, a.z - b.z)); }
/// Steering input per radian of heading error while driving off: full lock from about 20 degrees.
constexpr float kSteerGain = 3.0f;
/// A head this close to the drive-off point that has gone past it counts as arrived, metres: a
/// car still turning may miss the point by more than the arrival distance.
constexpr float kPassedWithin = 2.0f;
}  // namespace

void CarNPC::Start() {
  _carNpcPosition = transform().position();
  _carNpcRotation = transform().eulerAngles();
  _startHead = HeadPosition();
  _started = true;
}

physics::VehicleController* CarNPC::Car() {
  if (!_car)
    if (auto* vc = gameObject().GetComponent<physics::VehicleController>()) _car = vc->GetHandle<physics::VehicleController>();
  return _car.Get();
}

engine::Vec3 CarNPC::HeadPosition() const {
  const engine::GameObject* head = Head.Get();
  return head ? head->transform().position() : transform().position();
}

float CarNPC::Throttle() const {
  const auto* vc = gameObject().GetComponent<physics::VehicleController>();
  return vc ? vc->Throttle : 0.0f;
}

void CarNPC::Run(float value) {
  if (physics::VehicleController* vc = Car()) {
    vc->Handbrake = 0.0f;
    vc->Brake = 0.0f;
    vc->Throttle = value;
  }
}

void CarNPC::Stop() {
  if (physics::VehicleController* vc = Car()) {
    vc->Handbrake = 1.0f;
    vc->Throttle = 0.0f;
    vc->Brake = 1.0f;
  }
}

void CarNPC::RunCar() {
  Stop();
  RestartCoroutine("SetOff", SetOff());
}

engine::Routine CarNPC::SetOff() {
  if (Delay > 0.0f) co_await engine::WaitSeconds{static_cast<double>(Delay)};
  // Taken after the wait, so a shuttle returns to where the head stood at departure.
  _pointFrom = HeadPosition();
  _pointTo = Target;
  _isMove = true;
  _hit = false;
  _isYoyo = false;
  _atEnd = false;
  _drivingOff = false;
  _finished = false;
  Run(Reverse ? -1.0f : 1.0f);
}

engine::Routine CarNPC::DriveOnAfter(float seconds, float throttle) {
  if (seconds > 0.0f) co_await engine::WaitSeconds{static_cast<double>(seconds)};
  Run(throttle);
}

void CarNPC::SteerTowards(const engine::Vec3& point) {
  physics::VehicleController* vc = Car();
  if (!vc) return;
  const engine::Vec3 at = transform().position();
  const float want = std::atan2(point.x - at.x, point.z - at.z);
  const engine::Vec3 forward = transform().forward();
  // The remainder lies in -pi..pi, so the car turns the short way: wanting 170 degrees while
  // heading -170 gives -20, not 340, which is about -0.35 rad and clamps to full lock, -1.
  const float error = std::remainder(want - std::atan2(forward.x, forward.z), 2.0f * engine::kPi);
  vc->Steering = std::clamp(kSteerGain * error, -1.0f, 1.0f);
}

void CarNPC::Arrive() {
  _atEnd = true;
  Stop();
  if (Type == CarEnum::CarNPCLoopType::Yoyo) {
    _isYoyo = true;
    // The way back uses the opposite throttle sign, so the car shuttles without turning round.
    RestartCoroutine("DriveOn", DriveOnAfter(StopTime, Reverse ? 1.0f : -1.0f));
  } else if (DriveOff) {
    _drivingOff = true;
    _pointFrom = _pointTo;
    _pointTo = *DriveOff;
    RestartCoroutine("DriveOn", DriveOnAfter(StopTime, 1.0f));
  } else {
    _finished = true;
  }
}

void CarNPC::Update() {
  if (!_isMove || _finished) return;
  const engine::Vec3 head = HeadPosition();
  if (_drivingOff) {
    const engine::Vec3 ahead = _pointTo - head;
    const engine::Vec3 forward = transform().forward();
    const bool passed = FlatDistance(head, _pointTo) <= kPassedWithin && ahead.x * forward.x + ahead.z * forward.z < 0.0f;
    if (FlatDistance(head, _pointTo) <= kArrival || passed) {
      _finished = true;
      Stop();
      if (physics::VehicleController* vc = Car()) vc->Steering = 0.0f;
    } else if (Throttle() > 0.0f) {
      // The throttle is 0 during the pause, so steering waits until DriveOnAfter has released the
      // car.
      SteerTowards(_pointTo);
    }
    return;
  }
  if (FlatDistance(head, _pointTo) <= kArrival) {
    // Without _atEnd, each frame spent in the zone would restart the pause before it could run
    // out.
    if (!_atEnd) Arrive();
  } else if (_isYoyo && FlatDistance(head, _pointFrom) <= kArrival) {
    if (_atEnd) return;
    _atEnd = true;
    // From the next frame the start zone falls through to the last branch, so this arrival is not
    // counted twice.
    _isYoyo = false;
    Stop();
    RestartCoroutine("DriveOn", DriveOnAfter(StopTime, Reverse ? -1.0f : 1.0f));
  } else {
    _atEnd = false;
  }
}

void CarNPC::OnCollisionEnter(const engine::ContactInfo& contact) {
  if (!contact.CompareTag(Tags::Player)) return;
  StopAllCoroutines();
  _isMove = false;
  _hit = true;
  Stop();
}

void CarNPC::Revive() {
  StopAllCoroutines();
  Stop();
  _isMove = false;
  _hit = false;
  _isYoyo = false;
  _drivingOff = false;
  _finished = false;
  if (physics::VehicleController* vc = Car()) vc->Steering = 0.0f;
  // Until Start has run the saved pose is all zeros, and using it would move the car to the
  // origin.
  if (_started) {
    transform().SetPosition(_carNpcPosition);
    transform().SetRotation(engine::EulerDegrees(_carNpcRotation));
  }
  if (auto* rb = gameObject().GetComponent<physics::Rigidbody>()) {
    // Otherwise the body would carry its old motion into the start pose.
    rb->SetVelocity(engine::Vec3(0.0f));
    rb->SetAngularVelocity(engine::Vec3(0.0f));
  }
  RunCar();
}

void CarNPC::StartAll() {
  for (CarNPC* car : engine::Engine::Get().FindObjectsOfType<CarNPC>()) car->RunCar();
}

void CarNPC::ReviveAll() {
  for (CarNPC* car : engine::Engine::Get().FindObjectsOfType<CarNPC>()) car->Revive();
}
