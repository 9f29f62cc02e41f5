/*
 * Steers the driver's head by setting the target of a yaw joint, either from Set or, in Update,
 * from the wheel's output. Start reads both settings and subscribes to their changes. While Set's
 * status is true, Update leaves the joint alone.
 */
#include "game/vehicle/driver_front_pivot.hpp"

#include <algorithm>

#include "game/data/setting_callback.hpp"
#include "game/data/setting_data.hpp"
#include "game/data/setting_pref.hpp"
#include "game/vehicle/game_run.hpp"
#include "game/vehicle/car_steering_wheel.hpp"
#include "game/vehicle/controller_camera.hpp"

void DriverFrontPivot::Awake() {
  ComponentBase::Awake();
  if (auto* j = GetComponent<physics::YawJoint>()) _join = j->GetHandle<physics::YawJoint>();
}

void DriverFrontPivot::Start() {
  ApplySetting();
  ApplySetting1();
  if (auto* cb = SettingCallback::Instance()) {
    // The callbacks hold a handle, so one that outlives this component does nothing.
    auto h = GetHandle<DriverFrontPivot>();
    cb->SettingSteering_Callback.push_back([h] {
      if (auto* p = h.Get()) p->ApplySetting();
    });
    cb->SettingCar_Callback.push_back([h] {
      if (auto* p = h.Get()) p->ApplySetting1();
    });
  }
}

void DriverFrontPivot::Set(float val, bool status) {
  _isStatus = status;
  if (auto* j = _join.Get()) j->TargetYaw = val;
}

void DriverFrontPivot::ApplySetting() {
  const auto& list = SettingData::SteeringWheelAngleList();
  // A stored index outside the list takes the nearest entry; the list must not be empty.
  const int i = std::clamp(SettingPref::SteeringWheelAngleIndex(), 0, static_cast<int>(list.size()) - 1);
  _steeringMaxAngle = static_cast<float>(list[i].Value);
}

void DriverFrontPivot::ApplySetting1() { _isRotate = SettingPref::IsRotateCameraOn(); }

float DriverFrontPivot::YawForAxis(float axis) const {
  // At 540 degrees, an output of 1 gives -180 / 6.75, about -26.7; at 180 degrees it gives -80,
  // the limit.
  return std::clamp(-180.0f * axis / (_steeringMaxAngle / MaxRotateAngle), -MaxRotateAngle, MaxRotateAngle);
}

void DriverFrontPivot::Update() {
  if (!_isRotate || _isStatus) return;
  GameRun* gm = GameRun::Current();
  ControllerCamera* cam = gm ? gm->C_Camera.Get() : nullptr;
  if (!cam || !cam->IsAttackTo()) return;
  if (auto* j = _join.Get()) j->TargetYaw = YawForAxis(CarSteeringWheel::axis);
}
