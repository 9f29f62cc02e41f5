#include "game/modes/arrow_tutorial.hpp"

#include "engine/engine.hpp"
#include "game/framework/action_list.hpp"
#include "game/vehicle/button_engine_start_stop_ui.hpp"
#include "game/vehicle/controller_gas_brake.hpp"
#include "game/vehicle/game_run.hpp"
#include "game/vehicle/gear_box.hpp"
#include "game/vehicle/switch_signal_ui.hpp"

template <typename... Args>
std::function<void(Args...)> ArrowTutorial::Relay(std::vector<std::function<void(Args...)>> ArrowTutorial::*list) {
  return [h = GetHandle<ArrowTutorial>(), list](Args... args) {
    if (ArrowTutorial* t = h.Get()) Toval::Invoke(t->*list, args...);
  };
}

void ArrowTutorial::Start() {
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
}
