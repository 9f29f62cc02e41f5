/*
 * Turns lever moves into engaged gears. A slider change, whether from a finger, a key or the pad,
 * reaches OnGearChange, which restarts a short wait; GearChangeRoutine then reads the lever and
 * calls the matching gear method. That method sets the car's inputs, updates letters, lever and
 * CurrentGear through Engage, and runs its callbacks last. Start must have subscribed to the
 * slider before lever moves have any effect.
 */
#include "game/vehicle/gear_box.hpp"

#include <cmath>

#include "engine/engine.hpp"
#include "game/data/key_bindings.hpp"
#include "game/data/player_models.hpp"
#include "game/data/setting_pref.hpp"
#include "game/data/game_context.hpp"
#include "game/vehicle/game_run.hpp"
#include "game/framework/action_list.hpp"
#include "game/vehicle/car_engine.hpp"
#include "game/vehicle/car_state.hpp"
#include "game/vehicle/cars.hpp"
#include "game/vehicle/controller_gas_brake.hpp"
#include "game/vehicle/tooltip_ui.hpp"
#include "game/vehicle/vehicle_hooks.hpp"
#include "physics/vehicle_controller.hpp"

using Gear = CarEnum::CurrentGear;

namespace {
// GearR and GearD ask this before setting the throttle, so that changing gear with the brake held
// does not overwrite the braking inputs.
bool BrakeHeld() {
  GameRun* gm = GameRun::Current();
  ControllerGasBrake* pedals = gm ? gm->C_GasBrake.Get() : nullptr;
  return pedals && pedals->IsHeldBrake();
}

// The player's newest Parking level is the stored current one: the first levels teach one gear
// each (the other modes keep every gear).
bool NewestLevelIs(int level) {
  // Both values must match: replaying level 1 with ParkingMaxLevel at 5 gives false, so the gear
  // is unlocked there.
  return GameContext::IsParkingMode() && GameContext::GetCurrentParking() == level &&
         PlayerModels::GetPlayerData().ParkingMaxLevel == level;
}
}  // namespace

int GearBox::PositionOf(Gear gear) {
  switch (gear) {
    case Gear::D: return PositionD;
    case Gear::N: return PositionN;
    case Gear::R: return PositionR;
    case Gear::P: return PositionP;
  }
  return PositionD;
}

void GearBox::Start() {
  // A second Start must not subscribe again. The listener captures a handle rather than this, so
  // it does nothing once the gear box is gone.
  if (_listening) return;
  _listening = true;
  if (auto* s = GearSlide.Get()) s->onValueChanged.AddListener([h = GetHandle<GearBox>()](float) {
    if (auto* g = h.Get()) g->OnGearChange();
  });
}

void GearBox::ResetGearText() {
  if (auto* i = DText.Get()) i->sprite = GearDList[0];
  if (auto* i = RText.Get()) i->sprite = GearRList[0];
  if (auto* i = NText.Get()) i->sprite = GearNList[0];
  if (auto* i = PText.Get()) i->sprite = GearPList[0];
}

// Sets the slider without notifying; a notification would start another gear change from within
// the one being engaged.
void GearBox::SetLever(int position) {
  if (auto* s = GearSlide.Get()) s->SetValueWithoutNotify(static_cast<float>(position));
}

// All letters go dark before the new one is lit. CurrentGear is set before the caller runs its
// callbacks, so they already see the new gear.
void GearBox::Engage(Gear gear, int position, const std::array<std::string, 2>& sprites,
                     engine::Handle<engine::ui::Image>& letter) {
  ResetGearText();
  if (auto* i = letter.Get()) i->sprite = sprites[1];
  SetLever(position);
  CurrentGear = gear;
}

void GearBox::GearP() {
  Cars* car = GameRun::CurrentCar();
  if (car) car->SetInputs(0, 1);
  Engage(Gear::P, PositionP, GearPList, PText);
  Toval::Invoke(GearPCallback);
}

void GearBox::GearN() {
  // Clears the throttle alone and leaves the other inputs as they are, unlike P, which goes
  // through SetInputs.
  if (Cars* car = GameRun::CurrentCar(); car && car->Controller) car->Controller->Throttle = 0;
  Engage(Gear::N, PositionN, GearNList, NText);
  Toval::Invoke(GearNCallback);
}

void GearBox::GearR() {
  // Returning before Engage keeps CurrentGear unchanged and skips the callbacks; ExplainRefusal
  // relies on that to notice the refusal.
  if (NewestLevelIs(1)) {
    SetLever(PositionOf(CurrentGear));  // the lever shows the gear that is really engaged
    return;
  }
  if (Cars* car = GameRun::CurrentCar(); car && !BrakeHeld()) car->SetInputs(-1, 0);
  Engage(Gear::R, PositionR, GearRList, RText);
  Toval::Invoke(GearRCallback);
}

void GearBox::GearD() {
  if (NewestLevelIs(2)) {
    SetLever(PositionOf(CurrentGear));
    return;
  }
  // With the brake held, the gear still engages but the inputs stay untouched.
  if (Cars* car = GameRun::CurrentCar(); car && !BrakeHeld()) car->SetInputs(1, 0);
  Engage(Gear::D, PositionD, GearDList, DText);
  Toval::Invoke(GearDCallback);
}

// Dragging from P to D passes R and N; each change restarts the wait, so just D engages if the
// lever then rests.
void GearBox::OnGearChange() { RestartCoroutine("GearChangeRoutine", GearChangeRoutine()); }

engine::Routine GearBox::GearChangeRoutine() {
  co_await engine::WaitSeconds{ChangeDelay};
  // Read after the wait, so the lever's latest position counts. Without a slider the current gear
  // is engaged again.
  const int position = GearSlide ? static_cast<int>(std::trunc(GearSlide->value())) : PositionOf(CurrentGear);
  switch (position) {
    case PositionD: GearD(); break;
    case PositionN: GearN(); break;
    case PositionR: GearR(); break;
    case PositionP: GearP(); break;
    default: break;
  }
  CarSounds::Get().GearBox();
  ExplainRefusal(position);
}

void GearBox::ExplainRefusal(int position) const {
  if (position != PositionD && position != PositionR) return;
  // On a locked level 1 with D engaged, a move to R leaves CurrentGear at D: 0 differs from 2, so
  // the reverse message appears.
  if (PositionOf(CurrentGear) != position) {
    // The first levels teach one gear each: the lever went back.
    TooltipUI::Explain(position == PositionR ? "Reverse is locked on this level: drive forward in D"
                                             : "Drive is locked on this level: reverse in R");
    return;
  }
  if (!IsCurrentEngineRunning()) TooltipUI::Explain("Start the engine first: the car does not move with the engine off");
}

void GearBox::MoveLever(int position) {
  if (auto* s = GearSlide.Get()) s->SetValue(static_cast<float>(position));
}

void GearBox::StartGearBox(std::function<Gear()> gearTutorial) {
  _gearTutorial = std::move(gearTutorial);
  Cars* car = GameRun::CurrentCar();
  CarEngine* engine = car ? car->CEngine.Get() : nullptr;
  // With the setting on, the level starts in P and gearTutorial is not consulted.
  if (SettingPref::IsEngineStartStopOn()) {
    GearP();
    if (engine) engine->EngineStop();
    return;
  }
  if (engine) engine->EngineStart();
  RestartCoroutine("StartEngineRoutine", StartEngineRoutine());
}

engine::Routine GearBox::StartEngineRoutine() {
  co_await engine::WaitSeconds{0.5};
  if (!_gearTutorial) co_return;
  // Asked after the wait, so it can answer for the state at that moment. P and N change nothing
  // here.
  switch (_gearTutorial()) {
    case Gear::D: GearD(); break;
    case Gear::R: GearR(); break;
    default: break;
  }
}

void GearBox::Update() {
  // Keys work the lever only while the player can see it.
  if (!GearSlide || !GearSlide->gameObject().activeInHierarchy()) return;
  // The checks are independent: with several keys down in one frame, the last move wins.
  if (KeyBindings::IsDown(DriveAction::GearP)) MoveLever(PositionP);
  if (KeyBindings::IsDown(DriveAction::GearR)) MoveLever(PositionR);
  if (KeyBindings::IsDown(DriveAction::GearN)) MoveLever(PositionN);
  if (KeyBindings::IsDown(DriveAction::GearD)) MoveLever(PositionD);
}
