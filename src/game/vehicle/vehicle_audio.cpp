/*
 * Holds one hum channel from enable to disable and feeds it a pitch each frame from the parent
 * vehicle's speed. Muting sends volume 0 and leaves the channel running, so the setting can change
 * mid-drive.
 */
#include "game/vehicle/vehicle_audio.hpp"

#include <algorithm>
#include <cmath>

#include "game/data/setting_callback.hpp"
#include "game/data/setting_pref.hpp"
#include "game/vehicle/vehicle_hooks.hpp"
#include "physics/vehicle_controller.hpp"

void VehicleAudio::Awake() {
  ComponentBase::Awake();
  if (auto* vc = gameObject().GetComponentInParent<physics::VehicleController>())
    _vehicle = vc->GetHandle<physics::VehicleController>();
}

void VehicleAudio::Start() {
  ApplySetting();
  // The callback list can outlive this component, so the lambda keeps a handle and checks it
  // instead of capturing this.
  if (auto* cb = SettingCallback::Instance()) cb->SettingCar_Callback.push_back([h = GetHandle<VehicleAudio>()] {
    if (auto* a = h.Get()) a->ApplySetting();
  });
}

void VehicleAudio::ApplySetting() { _muted = !SettingPref::IsEngineSoundOn(); }

void VehicleAudio::OnEnable() {
  if (_channel < 0 && CarSounds::Get().Hum.Start) _channel = CarSounds::Get().Hum.Start();
}

void VehicleAudio::OnDisable() {
  if (_channel >= 0 && CarSounds::Get().Hum.Stop) CarSounds::Get().Hum.Stop(_channel);
  _channel = -1;
}

void VehicleAudio::Update() {
  const auto* vc = _vehicle.Get();
  // Reversing sounds like driving forward. 30 km/h gives pitch 1.5; from 80 km/h it stays at about
  // 2.33.
  const float speed = vc ? std::fabs(vc->SpeedKmh()) : 0.0f;
  // Rises about an octave by 60 km/h, like a car pulling through its gears.
  _pitch = 1.0f + std::min(speed, 80.0f) / 60.0f;
  if (_channel >= 0 && CarSounds::Get().Hum.Update) CarSounds::Get().Hum.Update(_channel, _pitch, _muted ? 0.0f : Volume);
}
