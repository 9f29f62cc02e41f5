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
}

void CarSensor::Update() {
  if (!_isSensorActive) return;
  auto* world = physics::PhysicsWorld::Get();
  _isDetect = world && !world->OverlapSphere(transform().position(), Radius, Mask).empty();
}
