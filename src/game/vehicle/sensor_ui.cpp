/*
 * Polls the current car each frame and turns its detection into a blinking, tinted, beeping
 * indicator. Update hands the detection to CheckSensor, which starts or stops one coroutine by
 * name, and then tints the image. With the setting off Update returns early, so ApplySetting has
 * to stop the beeping itself.
 */
#include "game/vehicle/sensor_ui.hpp"

#include "game/data/setting_callback.hpp"
#include "game/data/setting_pref.hpp"
#include "game/vehicle/game_run.hpp"
#include "game/vehicle/cars.hpp"
#include "game/vehicle/gear_box.hpp"
#include "game/vehicle/vehicle_hooks.hpp"

void SensorUI::Start() {
  ApplySetting();
  if (auto* cb = SettingCallback::Instance()) cb->SettingCar_Callback.push_back([h = GetHandle<SensorUI>()] {
    if (auto* s = h.Get()) s->ApplySetting();
  });
}

void SensorUI::ApplySetting() {
  _isSensor = SettingPref::IsSensorOn();
  if (auto* img = SensorImage.Get()) img->gameObject().SetActive(_isSensor);
  if (!_isSensor) CheckSensor(false);
}

void SensorUI::Update() {
  if (!_isSensor) return;
  Cars* car = GameRun::CurrentCar();
  // Comes before the proximity is read because it updates _isCheck: in N or P the proximity
  // becomes 0 and the tint white.
  CheckSensor(car && car->IsSensorDetect());
  // The indicator's colour tells how near: green, amber, then red as the obstacle closes in.
  _proximity = _isCheck && car ? car->SensorProximity() : 0;
  if (auto* img = SensorImage.Get()) img->color = ProximityColor(_proximity);
}

engine::Vec4 SensorUI::ProximityColor(int proximity) {
  switch (proximity) {
    case 1: return {0.35f, 0.95f, 0.45f, 1};
    case 2: return {1.0f, 0.75f, 0.2f, 1};
    case 3: return {1.0f, 0.3f, 0.25f, 1};
    default: return {1, 1, 1, 1};
  }
}

void SensorUI::CheckSensor(bool status) {
  GearBox* gear = GearBox::InstanceIfExists();
  const bool parked = !gear || gear->IsGearN() || gear->IsGearP();
  if (parked || !status) {
    _isCheck = false;
    if (auto* img = SensorImage.Get()) img->sprite = SpriteCurrent;
    StopCoroutine("SensorColorRoutine");
    return;
  }
  // This is reached every frame while something is detected, so a running routine is left alone; a
  // restart would begin its 0.22 s wait again and the sprite would never swap.
  if (!IsCoroutineRunning("SensorColorRoutine")) {
    _isCheck = true;
    StartCoroutine("SensorColorRoutine", SensorColorRoutine());
  }
}

engine::Routine SensorUI::SensorColorRoutine() {
  CarSounds::Get().Sensor();
  for (;;) {
    co_await engine::WaitSeconds{0.22};
    if (auto* img = SensorImage.Get()) img->sprite = img->sprite == SpriteActive ? SpriteCurrent : SpriteActive;
    CarSounds::Get().Sensor();
  }
}
