/*
 * Handles the engine start/stop button and its key, which share OnClickStartStopEngine. The
 * handler decides by its own running flag, the gear and the car's speed, then drives the engine,
 * sounds and lights, and reports to the callback lists. SetEngineStart keeps flag and picture in
 * step and does not touch the engine itself.
 */
#include "game/vehicle/button_engine_start_stop_ui.hpp"

#include "engine/engine.hpp"
#include "engine/ui/button.hpp"
#include "game/data/key_bindings.hpp"
#include "game/data/setting_pref.hpp"
#include "game/vehicle/game_run.hpp"
#include "game/framework/action_list.hpp"
#include "game/vehicle/car_engine.hpp"
#include "game/vehicle/cars.hpp"
#include "game/vehicle/gear_box.hpp"
#include "game/vehicle/tooltip_ui.hpp"
#include "game/vehicle/vehicle_hooks.hpp"
#include "game/vehicle/vehicle_visual_effects.hpp"

void ButtonEngineStartStopUI::Start() {
  if (auto* b = GetComponent<engine::ui::Button>())
    b->onClick.AddListener([h = GetHandle<ButtonEngineStartStopUI>()] {
      if (auto* s = h.Get()) s->OnClickStartStopEngine();
    });
  gameObject().SetActive(SettingPref::IsEngineStartStopOn());
}

void ButtonEngineStartStopUI::SetEngineStart(bool running) {
  _isEngineStart = running;
  if (auto* img = EngineImage.Get()) img->sprite = running ? "engine_start" : "engine_stop";
}

void ButtonEngineStartStopUI::OnClickStartStopEngine() {
  Cars* car = GameRun::CurrentCar();
  GearBox* gear = GearBox::InstanceIfExists();
  CarEngine* engine = car ? car->CEngine.Get() : nullptr;
  const bool inP = gear && gear->IsGearP();
  if (_isEngineStart) {
    // The exact opposite of the next condition, so a press either explains itself or stops the
    // engine. At 0.15 m/s it is refused, at 0.14 in P it is accepted.
    if (!inP || !car || car->Speed() >= StopSpeed) TooltipUI::Explain("Stop in P to switch the engine off");
    if (inP && car && car->Speed() < StopSpeed) {
      CarSounds::Get().StopEngine();
      // Set before the callbacks run, so they already see the engine as stopped.
      SetEngineStart(false);
      if (engine) engine->EngineStop();
      if (auto* fx = car->CVisualEffects.Get()) {
        fx->TurnSignalLeft(false);
        fx->TurnSignalRight(false);
        fx->TurnWarningLight(false);
        fx->TurnHeadLight(false);
      }
      Toval::Invoke(EngineStopCallback);
    }
  } else if (inP) {
    SetEngineStart(true);
    if (engine) engine->EngineStart();
  } else {
    TooltipUI::Explain("Shift to P to start the engine");
  }
  // Runs after refused presses too, then with the state unchanged, so a listener must not take
  // each call for a switch.
  Toval::Invoke(ClickCallback, _isEngineStart);
}

void ButtonEngineStartStopUI::Update() {
  if (KeyBindings::IsDown(DriveAction::Engine)) OnClickStartStopEngine();
}
