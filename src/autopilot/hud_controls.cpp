/*
 * Drives the on-screen controls by pushing pointer events, with a separate finger for each pedal,
 * the wheel and taps. Pedals and wheel are held across frames, and the object remembers where each
 * finger is so that it can be lifted there. Taps on the lever, the engine button or any other node
 * share one finger, so only one can be under way. Tick ends a tap, so it has to run each frame
 * before new taps are requested. Controls are looked up afresh on each call, and a missing or
 * hidden one makes a press do nothing.
 */
#include "autopilot/hud_controls.hpp"

#include "engine/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "game/flow/game_manager.hpp"
#include "game/vehicle/button_engine_start_stop_ui.hpp"
#include "game/vehicle/car_steering_wheel.hpp"
#include "game/vehicle/controller_gas_brake.hpp"
#include "game/vehicle/controller_steer_wheel.hpp"
#include "game/vehicle/gear_box.hpp"

#include <algorithm>
#include <cmath>

namespace autopilot {

namespace {

using engine::GameObject;
using engine::PointerEvent;
using engine::Vec2;

// One finger per control, apart from the ones the scenario steps use.
constexpr int kGasFinger = 21, kBrakeFinger = 22, kWheelFinger = 23, kTapFinger = 24;

void Push(PointerEvent::Action action, int finger, Vec2 screen) {
  engine::Engine::Get().input().PushPointer({action, finger, engine::ui::Canvas::ScreenToWindow(screen)});
}

// Null for a missing node, one inactive in the hierarchy or one without a rect, so callers need a
// single check before pressing.
engine::ui::RectTransform* Shown(GameObject* node) {
  if (!node || !node->activeInHierarchy()) return nullptr;
  return node->GetComponent<engine::ui::RectTransform>();
}

ControllerGasBrake* Pedals() {
  GameManager* gm = GameManager::InstanceIfExists();
  return gm ? gm->C_GasBrake.Get() : nullptr;
}

CarSteeringWheel* Wheel() {
  GameManager* gm = GameManager::InstanceIfExists();
  ControllerSteerWheel* bridge = gm ? gm->C_Steering.Get() : nullptr;
  return bridge ? bridge->CarSteeringWheel.Get() : nullptr;
}

GameObject* Lever() {
  GearBox* gear = GearBox::InstanceIfExists();
  engine::ui::Slider* slider = gear ? gear->GearSlide.Get() : nullptr;
  return slider ? &slider->gameObject() : nullptr;
}

}  // namespace

bool HudControls::Ready() const {
  ControllerGasBrake* pedals = Pedals();
  CarSteeringWheel* wheel = Wheel();
  return pedals && wheel && Shown(pedals->GasPedal.Get()) && Shown(pedals->BrakePedal.Get()) &&
         Shown(&wheel->gameObject()) && Shown(Lever());
}

bool HudControls::Press(int finger, GameObject* node, Vec2* at) {
  engine::ui::RectTransform* rt = Shown(node);
  if (!rt) return false;
  // Lay out before reading the centre, so that the press lands where the control is now and not
  // where it was before a pending layout change.
  engine::ui::LayoutRebuilder::LayoutAll();
  const Vec2 p = rt->ScreenCenter();
  Push(PointerEvent::Action::Down, finger, p);
  if (at) *at = p;
  return true;
}

void HudControls::Lift(int finger, Vec2 at) { Push(PointerEvent::Action::Up, finger, at); }

void HudControls::SetPedal(bool down, bool gas) {
  bool& held = gas ? _gas : _brake;
  Vec2& at = gas ? _gasAt : _brakeAt;
  const int finger = gas ? kGasFinger : kBrakeFinger;
  // Only a change sends an event; a second Down for a finger already on the pedal would have no
  // matching Up.
  if (down == held) return;
  if (!down) {
    // Lifts at the remembered point without looking up the pedal, so the release still goes out
    // when the interface has since been hidden.
    Lift(finger, at);
    held = false;
    return;
  }
  ControllerGasBrake* pedals = Pedals();
  // Held becomes true only if the press was sent, so a call made while the pedal is hidden is
  // simply tried again by the next one.
  held = pedals && Press(finger, gas ? pedals->GasPedal.Get() : pedals->BrakePedal.Get(), &at);
}

void HudControls::SetGas(bool down) { SetPedal(down, true); }

void HudControls::SetBrake(bool down) { SetPedal(down, false); }

bool HudControls::MoveLever(int position) {
  // Also refuses in the frame whose Tick sent the lift, so the Up and the next Down of the tap
  // finger never share a frame.
  if (_tapping || _lifted) return false;
  GameObject* lever = Lever();
  engine::ui::RectTransform* rt = Shown(lever);
  if (!rt) return false;
  engine::ui::LayoutRebuilder::LayoutAll();
  // Tap the track where the position lies: 0 at the bottom, 3 at the top.
  GameObject* slide = lever->Find("Handle Slide Area");
  engine::ui::RectTransform* track = slide ? slide->GetComponent<engine::ui::RectTransform>() : rt;
  const auto c = track->ScreenCorners();  // bottom-left, top-left, top-right, bottom-right
  const Vec2 bottom = 0.5f * (c[0] + c[3]), top = 0.5f * (c[1] + c[2]);
  // Keeps the tap 2% inside either end of the track: position 0 gives 0.02, 1 gives 0.34 and 3
  // gives 0.98. Positions out of range go to the nearest end.
  _tapAt = glm::mix(bottom, top, 0.02f + 0.96f * static_cast<float>(std::clamp(position, 0, 3)) / 3.0f);
  Push(PointerEvent::Action::Down, kTapFinger, _tapAt);
  _tapping = true;
  return true;
}

bool HudControls::Click(GameObject& node) {
  if (_tapping || _lifted) return false;
  if (!Press(kTapFinger, &node, &_tapAt)) return false;
  _tapping = true;
  return true;
}

bool HudControls::ClickEngine() {
  GameManager* gm = GameManager::InstanceIfExists();
  ButtonEngineStartStopUI* button = gm ? gm->C_ButtonEngine.Get() : nullptr;
  return button && Click(button->gameObject());
}

float HudControls::WheelRotation() const {
  CarSteeringWheel* w = Wheel();
  return w ? w->rotation : 0.0f;
}

float HudControls::WheelLock() const {
  CarSteeringWheel* w = Wheel();
  // Without a wheel a nonzero fallback is returned, unlike the rotation above.
  return w ? w->maxAngle : 540.0f;
}

// Grabs the wheel on the first call, then drags the finger round its centre. The step is worked
// out from the wheel's own rotation on each call, not from the sum of past drags, so any mismatch
// is corrected by later calls. maxStep must not be negative, or the clamp bounds would cross.
void HudControls::SteerTowards(float rotation, float maxStep) {
  CarSteeringWheel* w = Wheel();
  if (!w) return;
  if (!_wheelHeld) {
    engine::ui::RectTransform* rt = Shown(&w->gameObject());
    if (!rt) return;
    engine::ui::LayoutRebuilder::LayoutAll();
    _wheelCentre = rt->ScreenCenter();
    const auto c = rt->ScreenCorners();
    // 0.35 of the diagonal is just inside the edge of a square rect: side 200 has a diagonal of
    // about 283, giving a radius of 99 against a half side of 100.
    _wheelRadius = 0.35f * glm::length(c[2] - c[0]);
    _fingerAngle = 90.0f;
    const float r = _fingerAngle * engine::kDeg2Rad;
    Push(PointerEvent::Action::Down, kWheelFinger, _wheelCentre + _wheelRadius * Vec2(std::cos(r), std::sin(r)));
    _wheelHeld = true;
    // No turn yet: the drag needs a Down to start from, so turning begins with the next call.
    return;
  }
  const float lock = w->maxAngle;
  const float target = std::clamp(rotation, -lock, lock);
  // Small moves: a drag of half a turn or more between two events would read backwards.
  const float step = std::clamp(target - w->rotation, -std::min(maxStep, 90.0f), std::min(maxStep, 90.0f));
  // Close enough to the target: no Move is sent, but the finger stays down and keeps hold of the
  // wheel.
  if (std::fabs(step) < 1e-3f) return;
  // Clockwise on screen is a falling angle.
  _fingerAngle -= step;
  const float r = _fingerAngle * engine::kDeg2Rad;
  // With the wheel at 30, a target of 50 and maxStep 5, the finger goes from 90 to 85 degrees on
  // its circle.
  Push(PointerEvent::Action::Move, kWheelFinger, _wheelCentre + _wheelRadius * Vec2(std::cos(r), std::sin(r)));
}

void HudControls::ReleaseAll() {
  // Both calls do nothing for a pedal that is not held, so releasing twice is harmless.
  SetGas(false);
  SetBrake(false);
  if (_wheelHeld) {
    const float r = _fingerAngle * engine::kDeg2Rad;
    // Lifts at the last dragged position, since an Up elsewhere on the circle could be taken as
    // one more turn.
    Lift(kWheelFinger, _wheelCentre + _wheelRadius * Vec2(std::cos(r), std::sin(r)));
    _wheelHeld = false;
  }
  if (_tapping) {
    Lift(kTapFinger, _tapAt);
    _tapping = false;
  }
}

void HudControls::Tick() {
  // A tap lasts one frame: pressed on one, lifted on the next; the next tap waits a frame more.
  _lifted = false;
  if (_tapping) {
    Lift(kTapFinger, _tapAt);
    _tapping = false;
    _lifted = true;
  }
}

}  // namespace autopilot
