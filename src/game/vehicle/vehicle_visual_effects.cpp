/*
 * Switches the car's lamps and mirrors the physics vehicle's motion onto the visible parts. The
 * indicator lamps themselves hold the signal state: the Turn methods write them and then notify
 * listeners, and the IsSignal methods read them back. Update turns the inner wheel and then checks
 * whether a signal should be cancelled; LateUpdate copies the road wheels' poses. A cancel just
 * runs SignalReleaseCallback, so its listeners have to switch the lamps off.
 */
#include "game/vehicle/vehicle_visual_effects.hpp"

#include "engine/game_object.hpp"
#include "game/vehicle/game_run.hpp"
#include "game/framework/action_list.hpp"
#include "game/vehicle/car_steering_wheel.hpp"
#include "game/vehicle/controller_steer_wheel.hpp"
#include "game/vehicle/vehicle_hooks.hpp"
#include "physics/vehicle_controller.hpp"

using CarEnum::SignalLightType;

void VehicleVisualEffects::OnEnable() {
  if (auto* vc = gameObject().GetComponentInParent<physics::VehicleController>())
    m_vehicle = vc->GetHandle<physics::VehicleController>();
  StartCoroutine(FlashBrakeLights());
}

engine::Routine VehicleVisualEffects::FlashBrakeLights() {
  TurnBrakeLight(true);
  co_await engine::WaitSeconds{0.1};
  TurnBrakeLight(false);
}

void VehicleVisualEffects::TurnBrakeLight(bool on) {
  for (auto& l : LightList)
    if (l) l->SetOn(on);
}

void VehicleVisualEffects::TurnHeadLight(bool on) {
  for (auto& l : HeadLightList)
    if (l) l->SetOn(on);
}

bool VehicleVisualEffects::Lamp(std::size_t i) const { return i < WarningList.size() && WarningList[i] && WarningList[i]->IsOn(); }

// An index past the list or an empty handle is skipped, so a car may have fewer than four
// indicators.
void VehicleVisualEffects::SetLamp(std::size_t i, bool on) {
  if (i < WarningList.size() && WarningList[i]) WarningList[i]->SetOn(on);
}

void VehicleVisualEffects::TurnWarningLight(bool status) {
  for (std::size_t i = 0; i < 4; ++i) SetLamp(i, status);
  Toval::Invoke(HazardLightCallback, status);
  StopSoundSignal();
}

// Leaves lamps 1 and 3 as they are. While lamp 1 is still on, IsSignalLeftOn stays false, so a
// caller changing sides must switch the right side off too.
void VehicleVisualEffects::TurnSignalLeft(bool status) {
  SetLamp(0, status);
  SetLamp(2, status);
  Toval::Invoke(SignalLeftCallback, status);
  StopSoundSignal();
}

void VehicleVisualEffects::TurnSignalRight(bool status) {
  SetLamp(1, status);
  SetLamp(3, status);
  Toval::Invoke(SignalRightCallback, status);
  StopSoundSignal();
}

// The check of lamp 1 tells a left signal from the hazard lights: with all four lamps on, neither
// side counts as signalling and the steering wheel cancels nothing.
bool VehicleVisualEffects::IsSignalLeftOn() const { return Lamp(0) && Lamp(2) && !Lamp(1); }
bool VehicleVisualEffects::IsSignalRightOn() const { return Lamp(1) && Lamp(3) && !Lamp(0); }
bool VehicleVisualEffects::IsBrakeLightOn() const { return !LightList.empty() && LightList[0] && LightList[0]->IsOn(); }
bool VehicleVisualEffects::IsHeadLightOn() const {
  return !HeadLightList.empty() && HeadLightList[0] && HeadLightList[0]->IsOn();
}

void VehicleVisualEffects::StopSoundSignal() { CarSounds::Get().StopSignalSounds(); }

void VehicleVisualEffects::Update() {
  if (engine::GameObject* wheel = steeringWheel.Get()) {
    // x and z are read first and written back, so the wheel's tilt survives while y follows the
    // steering.
    const engine::Vec3 e = wheel->transform().localEulerAngles();
    auto* vc = m_vehicle.Get();
    if (vc && vc->MaxSteerAngle > 0)
      wheel->transform().SetLocalEulerAngles({e.x, ControllerSteerWheel::Rotation(), e.z});
    else
      wheel->transform().SetLocalEulerAngles({e.x, e.y, 0});
  }
  AutoReleaseSignal();
}

void VehicleVisualEffects::AutoReleaseSignal() {
  const float a = CarSteeringWheel::axis;
  const bool left = IsSignalLeftOn(), right = IsSignalRightOn();
  // Turning at least 0.3 towards the signalled side arms the cancel. With the left signal on, an
  // axis of -0.5 arms it, and coming back to -0.2 fires Left once and disarms it. A turn that
  // reaches just -0.2 fires nothing.
  if (((left && a <= -0.3f) || (right && a >= 0.3f)) && !_isSteeringWheelSignalOn) _isSteeringWheelSignalOn = true;
  if (left && a > -0.3f && a < 0 && _isSteeringWheelSignalOn) {
    _isSteeringWheelSignalOn = false;
    Toval::Invoke(SignalReleaseCallback, SignalLightType::Left);
  } else if (right && a > 0 && a < 0.3f && _isSteeringWheelSignalOn) {
    _isSteeringWheelSignalOn = false;
    Toval::Invoke(SignalReleaseCallback, SignalLightType::Right);
  }
}

void VehicleVisualEffects::LateUpdate() {
  // The drawn wheels follow the physics wheels (steer and spin), once those exist.
  auto* vc = m_vehicle.Get();
  if (!vc) return;
  const auto& wheels = vc->Wheels();
  for (std::size_t i = 0; i < 4; ++i) {
    engine::GameObject* w = WheelList[i].Get();
    // A position of exactly zero counts as not yet computed; copying it would throw the drawn
    // wheel to the origin.
    if (!w || wheels[i].Position == engine::Vec3(0.0f)) continue;
    w->transform().SetPosition(wheels[i].Position);
    w->transform().SetRotation(wheels[i].Rotation);
  }
}
