#include "game/data/setting_callback.hpp"

#include "engine/engine.hpp"

void SettingCallback::Fire(const std::vector<Action>& list) {
  // The menu has no car, HUD or tutorial to re-read anything.
  if (engine::Engine::Get().ActiveSceneName() == "MenuScene") return;
  // By index and on a copy of each action: a subscriber that subscribes another one while the
  // list runs may grow (and move) the list under the call.
  for (std::size_t i = 0; i < list.size(); ++i) {
    Action action = list[i];
    if (action) action();
  }
}

void SettingCallback::Call_SteeringWheel() { Fire(SettingSteering_Callback); }
void SettingCallback::Call_Car() { Fire(SettingCar_Callback); }
void SettingCallback::Call_Control() { Fire(SettingControl_Callback); }
void SettingCallback::Call_ArrowTutorial() { Fire(ArrowTutorial_Callback); }
void SettingCallback::Call_System() { Fire(SettingSystem_Callback); }
