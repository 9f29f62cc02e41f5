#include "game/modes/car_npc.hpp"

#include "engine/engine.hpp"
#include "game/data/constants.hpp"
#include "physics/rigidbody.hpp"
#include "physics/vehicle_controller.hpp"

namespace {
float FlatDistance(const engine::Vec3& a, const engine::Vec3& b) { return glm::length(engine::Vec2(a.x - b.x, a.z - b.z)); }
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
  _pointFrom = HeadPosition();
  _pointTo = Target;
  _isMove = true;
  _hit = false;
  _isYoyo = false;
  _atEnd = false;
  Run(1.0f);
}

engine::Routine CarNPC::DriveOnAfter(float seconds, float throttle) {
  if (seconds > 0.0f) co_await engine::WaitSeconds{static_cast<double>(seconds)};
  Run(throttle);
}

void CarNPC::Update() {
  if (!_isMove) return;
  const engine::Vec3 head = HeadPosition();
  if (FlatDistance(head, _pointTo) <= kArrival) {
    if (_atEnd) return;
    _atEnd = true;
    Stop();
    if (Type == CarEnum::CarNPCLoopType::Yoyo) {
      _isYoyo = true;
      RestartCoroutine("DriveOn", DriveOnAfter(StopTime, -1.0f));
    }
  } else if (_isYoyo && FlatDistance(head, _pointFrom) <= kArrival) {
    if (_atEnd) return;
    _atEnd = true;
    _isYoyo = false;
    Stop();
    RestartCoroutine("DriveOn", DriveOnAfter(StopTime, 1.0f));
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
  if (_started) {
    transform().SetPosition(_carNpcPosition);
    transform().SetRotation(engine::EulerDegrees(_carNpcRotation));
  }
  if (auto* rb = gameObject().GetComponent<physics::Rigidbody>()) {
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
