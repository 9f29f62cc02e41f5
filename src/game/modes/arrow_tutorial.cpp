/*
 * Walks the player through the controls with a bobbing arrow, driven by the callbacks of the gear
 * box, pedals, engine button, signals and bays. Start subscribes to them once and opens the first
 * stage, _isTutorial_1, which leads from the engine button to the first gear; FirstGear then hands
 * over to _isTutorial_2, which covers signals, braking in a bay and gear P. Handlers choose a
 * point through SetPosition and show or hide through ArrowVisible, and both end in Place, which
 * Update also runs each frame. The point last chosen stays in _pointTutorialTemp, even while the
 * arrow is hidden.
 */
#include "game/modes/arrow_tutorial.hpp"

#include <cmath>
#include <initializer_list>

#include "engine/engine.hpp"
#include "game/data/control_prompt.hpp"
#include "game/data/game_context.hpp"
#include "game/data/game_modes.hpp"
#include "game/data/setting_callback.hpp"
#include "game/data/setting_pref.hpp"
#include "game/framework/action_list.hpp"
#include "game/modes/license_lot_manager.hpp"
#include "game/modes/parking_lot_manager.hpp"
#include "game/modes/parking_tutorial_hooks.hpp"
#include "game/modes/tutorial_manager.hpp"
#include "game/modes/vodid_city.hpp"
#include "game/modes/vodid_lot_manager.hpp"
#include "game/vehicle/button_engine_start_stop_ui.hpp"
#include "game/vehicle/car_engine.hpp"
#include "game/vehicle/cars.hpp"
#include "game/vehicle/controller_gas_brake.hpp"
#include "game/vehicle/game_run.hpp"
#include "game/vehicle/gear_box.hpp"
#include "game/vehicle/switch_signal_ui.hpp"

using CarEnum::GameType;
using Direction = CarEnum::PointTutorialDirection;
using engine::Vec2;

namespace {
bool TypeIs(std::initializer_list<GameType> types) {
  for (GameType t : types)
    if (GameContext::GameType == t) return true;
  return false;
}
bool ParkingOrVodid() { return TypeIs({GameType::Parking, GameType::Vodid}); }

// The car's engine, which the gear rows read.
bool CarEngineOn() {
  Cars* car = GameRun::CurrentCar();
  CarEngine* engine = car ? car->CEngine.Get() : nullptr;
  return engine && engine->IsEngineStart();
}

// The engine button's view of the engine, which the row of gear N reads.
bool ButtonEngineOn() {
  GameRun* run = GameRun::Current();
  ButtonEngineStartStopUI* button = run ? run->C_ButtonEngine.Get() : nullptr;
  return button && button->IsEngineStart();
}

// The city's fare now being driven.
const VodidLotManager* CityLevel() {
  const VodidCity* city = VodidCity::InstanceIfExists();
  return city ? city->CurrentVodidLevel.Get() : nullptr;
}

// Asks the lot manager of the running mode; a missing manager counts as not green, so OnBrake
// leaves the arrow where it is.
bool CurrentBayGreen() {
  switch (GameContext::GameType) {
    case GameType::Parking:
      if (const auto* m = ParkingLotManager::InstanceIfExists()) return m->IsCurrentLotSuccess();
      return false;
    case GameType::License:
      if (const auto* m = LicenseLotManager::InstanceIfExists()) return m->IsCurrentLotSuccess();
      return false;
    case GameType::Vodid:
      if (const auto* m = CityLevel()) return m->IsCurrentLotSuccess();
      return false;
    default: return false;
  }
}

bool AllBaysPassed() {
  if (GameContext::GameType == GameType::Vodid) {
    const auto* m = CityLevel();
    return m && m->IsEndParking();
  }
  // Reached for Parking only, since OnGearP, the one caller, has ruled out the other modes.
  const auto* m = ParkingLotManager::InstanceIfExists();
  return m && m->IsEndParking();
}

// The gear the level starts in, from its mode (N when the mode names none).
CarEnum::CurrentGear LevelGear() {
  const ModeHooks* hooks = GameModes::Find(GameContext::GameType);
  return hooks && hooks->GearTutorial ? hooks->GearTutorial() : CarEnum::CurrentGear::N;
}

// The rotation that turns the arrow, whose artwork points left, the point's way.
float DegreesFor(Direction d) {
  switch (d) {
    case Direction::Left: return 0;
    case Direction::Right: return 180;
    case Direction::Up: return -90;
    case Direction::Down: return 90;
  }
  return 0;
}

Vec2 UnitOf(Direction d) {
  switch (d) {
    case Direction::Left: return {-1, 0};
    case Direction::Right: return {1, 0};
    case Direction::Up: return {0, 1};
    case Direction::Down: return {0, -1};
  }
  return {0, -1};
}
}  // namespace

// Returns a callback that runs one of this object's own lists. The list is looked up when the
// callback fires, so handlers added to it later run too, and the handle makes the callback do
// nothing once the arrow is gone.
template <typename... Args>
std::function<void(Args...)> ArrowTutorial::Relay(std::vector<std::function<void(Args...)>> ArrowTutorial::*list) {
  return [h = GetHandle<ArrowTutorial>(), list](Args... args) {
    if (ArrowTutorial* t = h.Get()) Toval::Invoke(t->*list, args...);
  };
}

// Like Relay, but runs one member function; a raw this would dangle if a control's or setting's
// list outlived the arrow.
template <typename... Args>
std::function<void(Args...)> ArrowTutorial::Call(void (ArrowTutorial::*handler)(Args...)) {
  return [h = GetHandle<ArrowTutorial>(), handler](Args... args) {
    if (ArrowTutorial* t = h.Get()) (t->*handler)(args...);
  };
}

void ArrowTutorial::Start() {
  // HUD parts built after the tutorial would draw over the arrow.
  if (engine::GameObject* layer = Layer.Get()) layer->SetSiblingIndex(1 << 20);
  Subscribe();
  Tutorial_1();
  ApplySettingSystem();
  if (SettingCallback* cb = SettingCallback::Instance()) {
    cb->ArrowTutorial_Callback.push_back(Call(&ArrowTutorial::ApplySetting));
    cb->SettingControl_Callback.push_back(Call(&ArrowTutorial::ApplySetting));
    cb->SettingSystem_Callback.push_back(Call(&ArrowTutorial::ApplySettingSystem));
  }
}

// Adds to the lists without checking for earlier entries, so a second call would run handlers more
// than once; Restart therefore leaves it out. A control that does not exist at this moment is
// skipped and gets no relay later.
void ArrowTutorial::Subscribe() {
  // The controls' lists run this arrow's lists, and the arrow's own handlers listen to those.
  if (GearBox* gear = GearBox::InstanceIfExists()) {
    gear->GearPCallback.push_back(Relay(&ArrowTutorial::Cmd_GearP_Callback));
    gear->GearNCallback.push_back(Relay(&ArrowTutorial::Cmd_GearN_Callback));
    gear->GearRCallback.push_back(Relay(&ArrowTutorial::Cmd_GearR_Callback));
    gear->GearDCallback.push_back(Relay(&ArrowTutorial::Cmd_GearD_Callback));
  }
  GameRun* run = GameRun::Current();
  if (ControllerGasBrake* pedals = run ? run->C_GasBrake.Get() : nullptr) {
    pedals->ThrottleCallback.push_back(Relay(&ArrowTutorial::Cmd_Gas_Callback));
    pedals->BrakeCallback.push_back(Relay(&ArrowTutorial::Cmd_Brake_Callback));
  }
  if (ButtonEngineStartStopUI* button = run ? run->C_ButtonEngine.Get() : nullptr)
    button->ClickCallback.push_back(Relay(&ArrowTutorial::Cmd_ButtonEngine_Callback));
  for (SwitchSignalUI* signal : engine::Engine::Get().FindObjectsOfType<SwitchSignalUI>(true))
    signal->ClickCallback.push_back(Relay(signal->Side() == CarEnum::SignalLightType::Left
                                              ? &ArrowTutorial::Cmd_SignalLeft_Callback
                                              : &ArrowTutorial::Cmd_SignalRight_Callback));
  ParkingTutorialHooks& bays = ParkingTutorialHooks::Get();
  bays.Cmd_ParkingSuccess_Callback.push_back(Call(&ArrowTutorial::OnParkingSuccess));
  bays.Cmd_ParkingOut_Callback.push_back(Call(&ArrowTutorial::OnParkingOut));
  bays.Cmd_LicenseSuccessLot_Callback.push_back(Call(&ArrowTutorial::OnLicenseSuccess));
  bays.Cmd_LicenseOutLot_Callback.push_back(Call(&ArrowTutorial::OnLicenseOut));

  Cmd_ButtonEngine_Callback.push_back(Call(&ArrowTutorial::OnButtonEngine));
  Cmd_GearP_Callback.push_back(Call(&ArrowTutorial::OnGearP));
  Cmd_GearR_Callback.push_back(Call(&ArrowTutorial::OnGearR));
  Cmd_GearN_Callback.push_back(Call(&ArrowTutorial::OnGearN));
  Cmd_GearD_Callback.push_back(Call(&ArrowTutorial::OnGearD));
  Cmd_SignalInteractive_Callback.push_back(Call(&ArrowTutorial::OnSignalInteractive));
  Cmd_SignalLeft_Callback.push_back(Call(&ArrowTutorial::OnSignal));
  Cmd_SignalRight_Callback.push_back(Call(&ArrowTutorial::OnSignal));
  Cmd_Brake_Callback.push_back(Call(&ArrowTutorial::OnBrake));
}

// With the start/stop setting off there is no engine button step, so the tutorial begins in its
// second stage and the arrow waits for a bay or a signal.
void ArrowTutorial::Tutorial_1() {
  if (SettingPref::IsEngineStartStopOn()) {
    _isTutorial_1 = true;
    ArrowVisible(true);
    SetPosition(Get_ButtonEngine());
  } else {
    _isTutorial_2 = true;
  }
}

void ArrowTutorial::Restart() {
  _isTutorial_1 = _isTutorial_2 = false;
  // Hidden first, because the second-stage branch of Tutorial_1 does not touch the arrow's
  // visibility.
  ArrowVisible(false);
  Tutorial_1();
}

// Switches only the two images. The stages keep advancing and ArrowUI keeps its state, so turning
// the setting on again shows the arrow at the step now due.
void ArrowTutorial::ApplySettingSystem() {
  const bool on = SettingPref::IsArrowSuggestionOn();
  if (auto* image = ArrowImage.Get()) image->SetEnabled(on);
  if (auto* glow = ArrowGlow.Get()) glow->SetEnabled(on);
}

void ArrowTutorial::ApplySetting() {
  if (!(_isTutorial_1 || _isTutorial_2) || !IsArrowShown()) return;
  const PointTutorial* now = _pointTutorialTemp.Get();
  // Each row pairs a control's left and right points with the getter that picks by layout. If the
  // arrow is on P_GearD when the control index goes from 0 to 1, Get_GearD returns P_GearD_Right
  // and the arrow moves there.
  const struct {
    const Point& left;
    const Point& right;
    Point (ArrowTutorial::*layoutPoint)() const;
  } controls[] = {{P_GearP, P_GearP_Right, &ArrowTutorial::Get_GearP},
                  {P_GearR, P_GearR_Right, &ArrowTutorial::Get_GearR},
                  {P_GearN, P_GearN_Right, &ArrowTutorial::Get_GearN},
                  {P_GearD, P_GearD_Right, &ArrowTutorial::Get_GearD},
                  {P_ButtonEngine, P_ButtonEngine_Right, &ArrowTutorial::Get_ButtonEngine}};
  for (const auto& c : controls) {
    if (now && (now == c.left.Get() || now == c.right.Get())) {
      SetPosition((this->*c.layoutPoint)());
      return;
    }
  }
  SetPosition(_pointTutorialTemp);
}

// The fade goes on and off with the arrow. Place runs last because it reads the new active state:
// hiding also switches the prompt off at once.
void ArrowTutorial::ArrowVisible(bool status) {
  if (engine::GameObject* ui = ArrowUI.Get()) ui->SetActive(status);
  if (TutorialManager* manager = TutorialManager::InstanceIfExists()) manager->ShowTutorialFade(status);
  Place();
}

bool ArrowTutorial::IsArrowShown() const {
  const engine::GameObject* ui = ArrowUI.Get();
  return ui && ui->activeSelf();
}

// The angle changes only here, with the point; Place handles the position. Choosing a point does
// not show the arrow, so handlers that may find it hidden call ArrowVisible(true) first.
void ArrowTutorial::SetPosition(const Point& point) {
  _pointTutorialTemp = point;
  if (engine::ui::RectTransform* arrow = ArrowRect.Get())
    if (const PointTutorial* p = point.Get()) arrow->transform().SetLocalEulerAngles({0, 0, DegreesFor(p->Direction)});
  Place();
}

namespace {
ArrowTutorial::Point ByLayout(const ArrowTutorial::Point& left, const ArrowTutorial::Point& right) {
  return SettingPref::ControlIndex() == 0 ? left : right;
}
}  // namespace

ArrowTutorial::Point ArrowTutorial::Get_GearP() const { return ByLayout(P_GearP, P_GearP_Right); }
ArrowTutorial::Point ArrowTutorial::Get_GearR() const { return ByLayout(P_GearR, P_GearR_Right); }
ArrowTutorial::Point ArrowTutorial::Get_GearN() const { return ByLayout(P_GearN, P_GearN_Right); }
ArrowTutorial::Point ArrowTutorial::Get_GearD() const { return ByLayout(P_GearD, P_GearD_Right); }
ArrowTutorial::Point ArrowTutorial::Get_ButtonEngine() const { return ByLayout(P_ButtonEngine, P_ButtonEngine_Right); }

void ArrowTutorial::Update() {
  _bobSeconds += engine::Engine::Get().time().DeltaTime();
  Place();
}

void ArrowTutorial::Place() {
  const PointTutorial* point = _pointTutorialTemp.Get();
  engine::ui::RectTransform* target = point ? point->PointRect.Get() : nullptr;
  engine::ui::RectTransform* arrow = ArrowRect.Get();
  engine::ui::RectTransform* root = arrow ? arrow->ParentRect() : nullptr;
  const bool shown = IsArrowShown() && target && root;
  std::string prompt = shown ? ControlPrompt::ForLastDevice(point->Action) : "";
  // Settled before the early return, so a hidden arrow leaves no prompt panel behind; an empty
  // prompt hides the panel as well.
  if (engine::GameObject* panel = PromptPanel.Get()) panel->SetActive(shown && !prompt.empty());
  if (!shown) return;
  const engine::ui::Rect t = target->CanvasRect();
  // Taking off the root's lower corner makes the centre an offset from it, which is what the zero
  // anchors below expect.
  const Vec2 origin = root->CanvasRect().min();
  const Vec2 centre = t.center() - origin;
  const Vec2 unit = UnitOf(point->Direction);
  const float half = unit.x != 0 ? t.width * 0.5f : t.height * 0.5f;
  arrow->anchorMin = arrow->anchorMax = Vec2(0);
  arrow->anchoredPosition = centre;
  // The arrow's tip comes to the control and goes back, easing at both ends.
  const float bob = BobAmplitude * 0.5f * (1.0f - std::cos(static_cast<float>(_bobSeconds) * BobRate * 6.2831853f));
  float length = 0;
  if (engine::ui::RectTransform* bobRect = ArrowBob.Get()) {
    length = bobRect->sizeDelta.x;
    // Offset along the rotated arrow's own x axis. The artwork points to -x, so moving it to +x
    // keeps the tip toward the control at each angle: for Down, turned by 90, the arrow stands
    // above it. The tip is Gap clear of the control's edge when bob is 0, and half the length more
    // reaches the arrow's middle.
    bobRect->anchoredPosition = Vec2(half + Gap + bob + length * 0.5f, 0);
  }
  // bob runs from 0 to BobAmplitude, so the glow's alpha runs from 0.25 to 0.45, brightest when
  // the arrow is farthest from the control.
  if (engine::ui::Image* glow = ArrowGlow.Get()) glow->color.a = 0.25f + 0.2f * bob / BobAmplitude;
  if (TutorialManager* manager = TutorialManager::InstanceIfExists()) manager->FrameHole(t, origin);
  if (engine::ui::Text* text = TxtPrompt.Get()) text->text = prompt;
}

void ArrowTutorial::OnButtonEngine(bool engineOn) {
  if (ParkingOrVodid() && !_isTutorial_1) return;
  if (!engineOn) {
    SetPosition(Get_ButtonEngine());
    return;
  }
  switch (LevelGear()) {
    case CarEnum::CurrentGear::D: SetPosition(Get_GearD()); break;
    case CarEnum::CurrentGear::R: SetPosition(Get_GearR()); break;
    default: break;
  }
}

// P answers two steps. In the first stage with the engine off it leads back to the engine button;
// in the second it ends the bay's step, and the tutorial itself once the last bay is passed.
void ArrowTutorial::OnGearP() {
  if (!ParkingOrVodid()) return;
  if (_isTutorial_1 && !CarEngineOn()) {
    SetPosition(Get_ButtonEngine());
  } else if (_isTutorial_2) {
    ArrowVisible(false);
    if (AllBaysPassed()) _isTutorial_2 = false;
  }
}

// Shared by gears D and R. A gear chosen with the engine off points the arrow at P, from where
// OnGearP leads to the engine button in Parking and Vodid; with it on, the first stage ends.
void ArrowTutorial::FirstGear() {
  if (!CarEngineOn()) {
    SetPosition(Get_GearP());
    return;
  }
  ArrowVisible(false);
  _isTutorial_1 = false;
  _isTutorial_2 = true;
}

void ArrowTutorial::OnGearR() {
  if (_isTutorial_1)
    FirstGear();
  else if (_isTutorial_2)
    ArrowVisible(false);
}

void ArrowTutorial::OnGearN() {
  if (ParkingOrVodid() && _isTutorial_1 && !ButtonEngineOn()) SetPosition(Get_GearP());
}

void ArrowTutorial::OnGearD() {
  // Other modes go on to FirstGear in either stage, so there D with the engine on also hides a
  // second-stage arrow.
  if (ParkingOrVodid() && !_isTutorial_1) return;
  FirstGear();
}

void ArrowTutorial::OnSignalInteractive(CarEnum::SignalLightType type) {
  if (!_isTutorial_2) return;
  ArrowVisible(true);
  SetPosition(type == CarEnum::SignalLightType::Left ? P_SignalLeft : P_SignalRight);
}

void ArrowTutorial::OnSignal() {
  if (_isTutorial_2 && TypeIs({GameType::Parking, GameType::Vodid, GameType::License})) ArrowVisible(false);
}

void ArrowTutorial::OnBrake() {
  if (!_isTutorial_2 || !TypeIs({GameType::Parking, GameType::Vodid, GameType::License})) return;
  if (CurrentBayGreen()) SetPosition(Get_GearP());
}

void ArrowTutorial::OnParkingSuccess(bool brakeHeld) {
  if (!_isTutorial_2 || !ParkingOrVodid()) return;
  ArrowVisible(true);
  // A brake already held skips the brake step; otherwise OnBrake brings the arrow to P once the
  // pedal is pressed.
  SetPosition(brakeHeld ? Get_GearP() : P_Brake);
  if (TutorialManager* manager = TutorialManager::InstanceIfExists()) manager->TutorialStopCar();
}

void ArrowTutorial::OnParkingOut() {
  // Leaving the bay withdraws the step but keeps the second stage, so the next success shows the
  // arrow again.
  if (_isTutorial_2 && ParkingOrVodid()) ArrowVisible(false);
}

// Takes the same steps as OnParkingSuccess, but without the TutorialStopCar call.
void ArrowTutorial::OnLicenseSuccess(bool brakeHeld) {
  if (!_isTutorial_2 || GameContext::GameType != GameType::License) return;
  ArrowVisible(true);
  SetPosition(brakeHeld ? Get_GearP() : P_Brake);
}

void ArrowTutorial::OnLicenseOut() {
  if (_isTutorial_2 && GameContext::GameType == GameType::License) ArrowVisible(false);
}
