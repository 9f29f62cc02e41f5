/*
 * Moves a released wheel's rotation toward zero by one step a frame, then disables itself on
 * arrival, so something else has to enable it for the next turn-back.
 */
#include "game/vehicle/steering_wheel_rotate_back.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "game/data/setting_callback.hpp"
#include "game/data/setting_pref.hpp"
#include "game/vehicle/game_run.hpp"
#include "game/vehicle/car_steering_wheel.hpp"
#include "game/vehicle/cars.hpp"

void SteeringWheelRotateBack::Start() {
  ApplySetting();
  if (_subscribed) return;
  _subscribed = true;
  if (auto* cb = SettingCallback::Instance())
    cb->SettingCar_Callback.push_back([h = GetHandle<SteeringWheelRotateBack>()] {
      if (auto* r = h.Get()) r->ApplySetting();
    });
}

void SteeringWheelRotateBack::ApplySetting() { _isRelease = SettingPref::IsSwReleaseOn(); }

float SteeringWheelRotateBack::WheelReleaseValue() const {
  const CarSteeringWheel* w = steeringWheel.Get();
  const float speed = w ? static_cast<float>(w->spinBackToCenterPositionSpeed) : 0.0f;
  if (_isRelease) return speed;
  Cars* car = GameRun::CurrentCar();
  // With a wheel speed of 100, a car speed of 2 gives 200, 5 is capped and gives 300, and a
  // standing car gives 0.
  return std::min(car ? car->Speed() : 0.0f, 3.0f) * speed;
}

void SteeringWheelRotateBack::Update() {
  CarSteeringWheel* w = steeringWheel.Get();
  if (!w) return;
  const float dt = static_cast<float>(engine::Engine::Get().time().DeltaTime());
  const float step = WheelReleaseValue() * dt;
  if (w->rotation < 0) {
    w->rotation += step;
    w->SetScreenAngle(-w->rotation);
  }
  if (w->rotation > 0) {
    w->rotation -= step;
    w->SetScreenAngle(-w->rotation);
  }
  // In release mode at 100 degrees per second and dt 0.02, step is 2: a rotation of 1.5 becomes
  // -0.5 and is snapped to 0, where it would otherwise swing across the centre again next frame.
  if (w->rotation < step && w->rotation > -dt * static_cast<float>(w->spinBackToCenterPositionSpeed)) {
    w->rotation = 0;
    w->SetScreenAngle(0);
    SetEnabled(false);
  }
  w->UpdateAxis();
}
