/*
 * Delays a bay's turn to green: Success rings and starts a coroutine that calls the base Success
 * after GreenDelay. Action and Passed stop that coroutine first, so a late green cannot replace
 * their state.
 */
#include "game/modes/license_lot.hpp"

#include "game/framework/action_list.hpp"
#include "game/modes/license_sounds.hpp"
#include "game/modes/parking_tutorial_hooks.hpp"

namespace {
constexpr const char* kGreenRoutine = "TurnGreen";
}  // namespace

void LicenseLot::Action() {
  StopCoroutine(kGreenRoutine);
  ParkingLot::Action();
}

void LicenseLot::Success() {
  if (const auto& ding = LicenseSounds::Get().DingDong) ding();
  RestartCoroutine(kGreenRoutine, TurnGreen());
}

engine::Routine LicenseLot::TurnGreen() {
  co_await engine::WaitSeconds{GreenDelay};
  ParkingLot::Success();
  // Set only after the wait, so a car that leaves within 0.2 s does not count.
  _isSuccessTemp = true;
}

void LicenseLot::Passed() {
  StopCoroutine(kGreenRoutine);
  Paint(ColorWhite);
  SetIsPassed(true);
}

void LicenseLot::TellTutorialOut() { Toval::Invoke(ParkingTutorialHooks::Get().Cmd_LicenseOutLot_Callback); }

void LicenseLot::TellTutorialSuccess(bool brakeHeld) {
  Toval::Invoke(ParkingTutorialHooks::Get().Cmd_LicenseSuccessLot_Callback, brakeHeld);
}
