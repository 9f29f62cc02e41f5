/*
 * Lets the player choose the control layout and the engine-button setting on the first tutorial
 * page. Each click stores the choice, redraws the marks from the stored values through Mark, then
 * tells listeners through Notify, so storing must come first.
 */
#include "game/modes/parking_tutorial_first_play.hpp"

#include "game/data/setting_callback.hpp"
#include "game/data/setting_pref.hpp"
#include "game/modes/arrow_tutorial.hpp"
#include "game/ui/node_toggle.hpp"

void ParkingTutorialFirstPlay::Show() {
  TutorialFirstPlay::Show();
  Mark();
}

void ParkingTutorialFirstPlay::Mark() {
  // Index 0 is the left layout; any other value marks the right one.
  const bool left = SettingPref::ControlIndex() == 0;
  SetShown(LeftIcon, left);
  SetShown(RightIcon, !left);
  const bool on = SettingPref::IsEngineStartStopOn();
  SetShown(ButtonOn, on);
  SetShown(ButtonOff, !on);
}

void ParkingTutorialFirstPlay::Notify() {
  if (SettingCallback* cb = SettingCallback::Instance()) cb->Call_Control();
}

void ParkingTutorialFirstPlay::OnClickControlLeft() {
  SettingPref::SetControlIndex(0);
  Mark();
  Notify();
}

void ParkingTutorialFirstPlay::OnClickControlRight() {
  SettingPref::SetControlIndex(1);
  Mark();
  Notify();
}

void ParkingTutorialFirstPlay::OnClickEngineOn() {
  SettingPref::EngineStartStopOn();
  Mark();
  Notify();
  // The engine setting also restarts the tutorial arrow, if there is one; the layout clicks do
  // not.
  if (ArrowTutorial* arrow = ArrowTutorial::InstanceIfExists()) arrow->Restart();
}

void ParkingTutorialFirstPlay::OnClickEngineOff() {
  SettingPref::EngineStartStopOff();
  Mark();
  Notify();
  if (ArrowTutorial* arrow = ArrowTutorial::InstanceIfExists()) arrow->Restart();
}
