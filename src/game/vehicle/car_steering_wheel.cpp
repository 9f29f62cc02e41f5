/*
 * Turns pointer drags and held steering keys into one steering value, axis. Both inputs change
 * rotation, the wheel's turn in degrees, positive clockwise and limited to maxAngle either way,
 * and UpdateAxis scales it. The drawn angle has the opposite sign and is read back wrapped to one
 * turn, so rotation is what remembers several turns. A press or a held key stops the turn-back
 * component, and release starts it again if spinBackToCenter is set.
 */
#include "game/vehicle/car_steering_wheel.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/data/key_bindings.hpp"
#include "game/data/setting_callback.hpp"
#include "game/data/setting_data.hpp"
#include "game/data/setting_pref.hpp"
#include "game/vehicle/steering_wheel_rotate_back.hpp"

namespace {
constexpr float kRadToDeg = 57.29578f;

// A saved index past the end picks the last item: 7 in a list of five gives 4. The list must not
// be empty, or the clamp's bounds would cross.
template <typename List>
int IndexIn(const List& list, int index) {
  return std::clamp(index, 0, static_cast<int>(list.size()) - 1);
}
}  // namespace

void CarSteeringWheel::Start() {
  ApplySetting();
  if (auto* cb = SettingCallback::Instance())
    cb->SettingSteering_Callback.push_back([h = GetHandle<CarSteeringWheel>()] {
      // The callback holds a handle rather than this, so it does nothing once the wheel can no
      // longer be found.
      if (auto* w = h.Get()) w->ApplySetting();
    });
}

void CarSteeringWheel::ApplySetting() {
  if (auto* img = SteeringWheelUi.Get()) {
    const auto& sprites = SettingData::SteeringWheelList();
    img->sprite = sprites[IndexIn(sprites, SettingPref::SteeringWheelIndex())];
  }
  const auto& angles = SettingData::SteeringWheelAngleList();
  maxAngle = static_cast<float>(angles[IndexIn(angles, SettingPref::SteeringWheelAngleIndex())].Value);
  const auto& speeds = SettingData::SteerReleaseSpeedList();
  spinBackToCenterPositionSpeed = speeds[IndexIn(speeds, SettingPref::SteerReleaseSpeedIndex())].Value;
}

float CarSteeringWheel::ScreenAngle() const {
  engine::GameObject* w = steeringWheel.Get();
  return w ? engine::Wrap360(w->transform().localEulerAngles().z) : 0.0f;
}

void CarSteeringWheel::SetScreenAngle(float degrees) {
  if (engine::GameObject* w = steeringWheel.Get()) w->transform().SetLocalEulerAngles({0, 0, degrees});
}

float CarSteeringWheel::FingerAngle(engine::Vec2 screen) const {
  engine::GameObject* w = steeringWheel.Get();
  auto* rt = w ? w->GetComponent<engine::ui::RectTransform>() : nullptr;
  const engine::Vec2 c = rt ? rt->ScreenCenter() : engine::Vec2(0.0f);
  // Screen space is y-up: above the centre reads π, right of it −π/2, so a clockwise drag
  // increases the angle.
  return std::atan2(c.x - screen.x, c.y - screen.y);
}

void CarSteeringWheel::EnableTurnBack(bool on) {
  if (auto* back = backToZeroDegreeRotation.Get()) back->SetEnabled(on);
}

void CarSteeringWheel::OnPointerDown(engine::ui::PointerEventData& eventData) {
  EnableTurnBack(false);
  angle = FingerAngle(eventData.position);
  // zRot is the drawn angle plus the finger's angle at the grab; subtracting a later finger angle
  // gives where the wheel should be.
  zRot = ScreenAngle() + angle * kRadToDeg;
  SetScreenAngle(zRot - angle * kRadToDeg);
}

void CarSteeringWheel::OnInitializePotentialDrag(engine::ui::PointerEventData& eventData) {
  // The wheel follows the finger from its first movement.
  eventData.useDragThreshold = false;
}

void CarSteeringWheel::RotateWheel(engine::ui::PointerEventData& eventData) {
  const float a = ScreenAngle();
  angle = FingerAngle(eventData.position);
  float d = a - (zRot - angle * kRadToDeg);
  // Takes the shortest way round. Crossing straight above the centre clockwise, the finger goes
  // from 179 to -179 degrees; the raw -358 becomes 2, not almost a full turn back.
  d = std::clamp(d - std::floor(d / 360.0f) * 360.0f, 0.0f, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  rotation += d;
  if (rotation > -maxAngle && rotation < maxAngle) {
    SetScreenAngle(zRot - angle * kRadToDeg);
  } else if (rotation > maxAngle) {
    // With maxAngle 450, a drag reaching 455 is held at 450 and drawn at -450.
    rotation = maxAngle;
    SetScreenAngle(-maxAngle);
  } else if (rotation < -maxAngle) {
    rotation = -maxAngle;
    SetScreenAngle(maxAngle);
  }
  // Re-anchors the grab at a lock, so turning back follows the finger without a jump.
  zRot = ScreenAngle() + angle * kRadToDeg;
  UpdateAxis();
}

void CarSteeringWheel::OnPointerUp(engine::ui::PointerEventData&) {
  // Every release counts, also a press that never moved (which disabled the turn-back).
  OnDragEnd();
}

void CarSteeringWheel::OnDragEnd() {
  if (spinBackToCenter) EnableTurnBack(true);
}

// Full lock gives returnValue with the sign of rotation, and half lock gives half of it.
void CarSteeringWheel::UpdateAxis() { axis = returnValue / maxAngle * rotation; }

void CarSteeringWheel::KeySteer(float direction, float dt) {
  EnableTurnBack(false);
  rotation = std::clamp(rotation + direction * KeySteerSpeed * dt, -maxAngle, maxAngle);
  SetScreenAngle(-rotation);
  UpdateAxis();
}

void CarSteeringWheel::Update() {
  // Both keys together cancel out and count as a release.
  const float dir = (KeyBindings::IsHeld(DriveAction::SteerRight) ? 1.0f : 0.0f) -
                    (KeyBindings::IsHeld(DriveAction::SteerLeft) ? 1.0f : 0.0f);
  if (dir != 0.0f) {
    KeySteer(dir, static_cast<float>(engine::Engine::Get().time().DeltaTime()));
    _keyHeld = true;
  } else if (_keyHeld) {
    // Cleared so that the release is handled once, not every frame.
    _keyHeld = false;
    OnDragEnd();
  }
}

// Only the output is zeroed; rotation and the drawn angle stay as they were.
void CarSteeringWheel::OnDisable() { axis = 0; }
