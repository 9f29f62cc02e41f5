#include "game/modes/license_lot.hpp"

#include "game/modes/license_sounds.hpp"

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
  _isSuccessTemp = true;
}

void LicenseLot::Passed() {
  StopCoroutine(kGreenRoutine);
  Paint(ColorWhite);
  SetIsPassed(true);
}
