#include "game/vehicle/car_sensor.hpp"

#include "game/data/setting_callback.hpp"
#include "game/data/setting_pref.hpp"
#include "physics/physics_world.hpp"

void CarSensor::Start() {
  ApplySetting();
  if (auto* cb = SettingCallback::Instance()) cb->SettingCar_Callback.push_back([h = GetHandle<CarSensor>()] {
    if (auto* s = h.Get()) s->ApplySetting();
  });
}

void CarSensor::ApplySetting() {
  _isSensorActive = SettingPref::IsSensorOn();
  _isDetect = false;
  _proximity = 0;
  _asked.reset();
}

void CarSensor::Update() {
  if (!_isSensorActive) return;
  auto* world = physics::PhysicsWorld::Get();
  if (!world) {
    _isDetect = false;
    _proximity = 0;
    _asked.reset();
    return;
  }
  // The sphere queries are asked again only when what they would look at changed: the sensor
  // moved, or an obstacle near it came, went or moved. Nothing near means nothing detected.
  Query query{transform().position(), Radius, Mask, world->OverlapSphereCandidates(transform().position(), Radius, Mask)};
  if (_asked && *_asked == query) return;
  const bool nothingNear = query.Candidates.empty();
  _asked = std::move(query);
  _isDetect = !nothingNear && !world->OverlapSphere(transform().position(), Radius, Mask).empty();
  // Nearer shells are asked only once the outer one holds something.
  _proximity = _isDetect ? 1 : 0;
  while (_isDetect && _proximity < 3 &&
         !world->OverlapSphere(transform().position(), Radius * (3 - _proximity) / 3.0f, Mask).empty())
    ++_proximity;
}
