/*
 * Turns the gamepad's state into calls on the driving interface's own controls, frame by frame.
 * While the interface is on screen, Update feeds the axes to Steer, Pedals and RightStick and lets
 * Buttons act on fresh presses; otherwise LetGo releases what the pad holds. The private flags
 * record what the pad itself is holding, so an idle pad does not keep sending releases that would
 * disturb a finger or a key.
 */
#include "game/vehicle/gamepad_controls.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/ui/event_system.hpp"
#include "game/vehicle/game_run.hpp"
#include "game/vehicle/hud_ui.hpp"
#include "game/vehicle/button_engine_start_stop_ui.hpp"
#include "game/vehicle/car_steering_wheel.hpp"
#include "game/vehicle/cars.hpp"
#include "game/vehicle/controller_camera.hpp"
#include "game/vehicle/controller_gas_brake.hpp"
#include "game/vehicle/controller_steer_wheel.hpp"
#include "game/vehicle/driver_front_pivot.hpp"
#include "game/vehicle/gear_box.hpp"
#include "game/vehicle/switch_head_line_ui.hpp"
#include "game/vehicle/switch_signal_ui.hpp"
#include "game/vehicle/switch_warning_ui.hpp"
#include "game/vehicle/zoom_ui.hpp"
#include "render/camera_controller.hpp"

namespace {
GameRun* Gm() { return GameRun::Current(); }

CarSteeringWheel* HudWheel() {
  GameRun* gm = Gm();
  ControllerSteerWheel* bridge = gm ? gm->C_Steering.Get() : nullptr;
  return bridge ? bridge->CarSteeringWheel.Get() : nullptr;
}

// The driving interface is on screen (the run has started and not ended).
bool HudLive() {
  HudUI* hud = HudUI::InstanceIfExists();
  engine::GameObject* area = hud ? hud->SafeArea.Get() : nullptr;
  return area && area->activeInHierarchy();
}

// Hidden buttons yield nullptr, so the pad cannot press what the player cannot see.
template <typename T>
T* Live() {
  T* c = engine::Engine::Get().FindObjectOfType<T>();
  return c && c->gameObject().activeInHierarchy() ? c : nullptr;
}
}  // namespace

void GamepadControls::Steer(float stick, float dt) {
  CarSteeringWheel* wheel = HudWheel();
  if (!wheel) return;
  // Exactly zero counts as let go; any other value, however small, keeps the wheel held.
  if (stick == 0.0f) {
    // Let go: the wheel returns on its own, as after a finger or a key.
    if (_steering) wheel->OnDragEnd();
    _steering = false;
    return;
  }
  _steering = true;
  // The stick says where the wheel should be; the hands get it there at the keyboard's pace.
  const float target = stick * wheel->maxAngle;
  // The largest turn allowed this frame. With a target of 200 and a step of 5, a wheel at 190 gets
  // 10 / 5 = 2, clamped to 1, a full key press; at 198 it gets 2 / 5 = 0.4, so it is not pushed
  // past the target.
  const float step = wheel->KeySteerSpeed * dt;
  const float diff = target - wheel->rotation;
  // A zero step, as with a zero dt, must not reach the division below.
  if (step <= 0 || std::fabs(diff) < 1e-3f) return;
  wheel->KeySteer(std::clamp(diff / step, -1.0f, 1.0f), dt);
}

void GamepadControls::Pedals(float gas, float brake) {
  GameRun* gm = Gm();
  ControllerGasBrake* pedals = gm ? gm->C_GasBrake.Get() : nullptr;
  if (!pedals) return;
  // Two thresholds keep a trigger resting near one value from flickering. With the defaults, a
  // pull rising through 0.4 is not yet a press, 0.5 presses, falling back to 0.4 still holds, and
  // 0.3 releases.
  const bool brakeNow = _brake ? brake > ReleaseAt : brake >= PressAt;
  const bool gasNow = _gas ? gas > ReleaseAt : gas >= PressAt;
  // The brake first, as with the keys: gas and brake pulled together brake.
  if (brakeNow != _brake) {
    _brake = brakeNow;
    brakeNow ? pedals->BrakeDown() : pedals->BrakeUp();
  }
  // Calls go out on changes alone, so a trigger at rest leaves a pedal held by a finger or key as
  // it is.
  if (gasNow != _gas) {
    _gas = gasNow;
    gasNow ? pedals->ThrottleDown() : pedals->ThrottleUp();
  }
}

void GamepadControls::Buttons() {
  auto& input = engine::Engine::Get().input();
  // Every key tested below must be listed here too, or a press of it alone returns early.
  static constexpr const char* kKeys[] = {"PadUp", "PadDown", "PadStart", "PadLeftShoulder", "PadRightShoulder",
                                          "PadB", "PadX", "PadY", "PadA", "PadBack"};
  if (std::none_of(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return input.GetKeyDown(k); })) return;
  // A popup over the driving interface (pause) takes the pad for its own buttons.
  if (auto* events = engine::ui::EventSystem::Current(); events && events->navigator().Engaged()) return;
  GameRun* gm = Gm();
  if (GearBox* gear = GearBox::InstanceIfExists(); gear && gear->GearSlide) {
    // Read once, before either move: with up and down pressed together at N (1), the lever is sent
    // to 2 and then to 0, and the later move stands.
    const int at = static_cast<int>(std::lround(gear->GearSlide->value()));
    // Up pushes the lever towards P at the top, down pulls it towards D.
    if (input.GetKeyDown("PadUp") && at < GearBox::PositionP) gear->MoveLever(at + 1);
    if (input.GetKeyDown("PadDown") && at > GearBox::PositionD) gear->MoveLever(at - 1);
  }
  if (input.GetKeyDown("PadStart"))
    if (auto* b = gm ? gm->C_ButtonEngine.Get() : nullptr) b->OnClickStartStopEngine();
  if (input.GetKeyDown("PadLeftShoulder"))
    if (auto* s = Live<SwitchSignalLeftUI>()) s->OnClickTurn();
  if (input.GetKeyDown("PadRightShoulder"))
    if (auto* s = Live<SwitchSignalRightUI>()) s->OnClickTurn();
  if (input.GetKeyDown("PadB"))
    if (auto* s = Live<SwitchWarningUI>()) s->OnClickWarning();
  if (input.GetKeyDown("PadX"))
    if (auto* s = Live<SwitchHeadLineUI>()) s->OnClickHeadLine();
  if (input.GetKeyDown("PadY"))
    if (auto* c = gm ? gm->C_Camera.Get() : nullptr) c->ChangeView();
  // One button toggles the zoom, and does so only while its icon is shown.
  if (input.GetKeyDown("PadA"))
    if (ZoomUI* z = ZoomUI::InstanceIfExists(); z && z->IsIconShown()) z->IsZoomed() ? z->OnClickReset() : z->OnClickZoom();
  if (input.GetKeyDown("PadBack"))
    if (HudUI* hud = HudUI::InstanceIfExists()) hud->OnClickPause();
}

void GamepadControls::RightStick(float x, float y, float dt) {
  GameRun* gm = Gm();
  ControllerCamera* cam = gm ? gm->C_Camera.Get() : nullptr;
  render::CameraController* follow = gm ? gm->CameraController.Get() : nullptr;
  const bool moved = x != 0.0f || y != 0.0f;
  // The remembered flag lets one last call through after the stick returns to zero, to report the
  // release; after that the idle stick leaves the pointer state to other input.
  if (cam && follow && cam->IsOrbit() && (moved || _orbiting)) {
    // A first push re-takes the orbit's angles from the view, as a press of the drag surface does.
    follow->PointerStatus = moved ? (_orbiting ? 2 : 1) : 0;
    // Half deflection over a 0.02 s frame adds 0.5 * 600 * 0.02 = 6 pixels by default.
    follow->PointerDelta += engine::Vec2(x, y) * OrbitPixelsPerSecond * dt;
    _orbiting = moved;
  }
  Cars* car = GameRun::CurrentCar();
  DriverFrontPivot* pivot = car ? car->DriverFrontPivot.Get() : nullptr;
  // Sideways deflection sets the angle directly, half a push giving half of MaxRotateAngle; y is
  // not used here. Letting go sends a single Set(0, false).
  if (cam && pivot && cam->IsAttackTo() && (moved || _looking)) {
    moved ? pivot->Set(x * DriverFrontPivot::MaxRotateAngle, true) : pivot->Set(0, false);
    _looking = moved;
  }
}

// Releases by feeding zeros through the normal paths. It runs on every frame the interface is
// hidden, and the flags make the repeated calls do nothing.
void GamepadControls::LetGo() {
  if (_steering)
    if (CarSteeringWheel* w = HudWheel()) w->OnDragEnd();
  _steering = false;
  Pedals(0, 0);
  RightStick(0, 0, 0);
}

void GamepadControls::Update() {
  // Without this, a pedal held when the interface disappears would stay down. A trigger still
  // pulled to PressAt when it comes back counts as a new press.
  if (!HudLive()) {
    LetGo();
    return;
  }
  auto& input = engine::Engine::Get().input();
  const float dt = static_cast<float>(engine::Engine::Get().time().DeltaTime());
  Steer(input.GetAxis("PadLeftX"), dt);
  Pedals(input.GetAxis("PadTriggerRight"), input.GetAxis("PadTriggerLeft"));
  Buttons();
  RightStick(input.GetAxis("PadRightX"), input.GetAxis("PadRightY"), dt);
}

// Update no longer runs once disabled, so held controls must be released here.
void GamepadControls::OnDisable() { LetGo(); }
