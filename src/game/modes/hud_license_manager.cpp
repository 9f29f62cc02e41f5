/*
 * Keeps the clock and score of a driving test and decides when either one loses the run or opens
 * an offer. Init only fills in the values; ClockTimeInit must follow to start the countdown. The
 * clock routine and the score share one pause flag, which a failed score sets and a revive clears.
 */
#include "game/modes/hud_license_manager.hpp"

#include <string>

#include "engine/ui/text.hpp"
#include "game/framework/string_utils.hpp"
#include "game/modes/license_hooks.hpp"
#include "game/modes/license_lot_manager.hpp"
#include "game/modes/license_sounds.hpp"
#include "game/vehicle/game_run.hpp"
#include "game/vehicle/tooltip_ui.hpp"
#include "game/vehicle/vehicle_hooks.hpp"

namespace {
constexpr const char* kClockRoutine = "Clock";

void PlayWrong() {
  if (const auto& wrong = LicenseSounds::Get().WrongLicense) wrong();
}
}  // namespace

void HUDLicenseManager::Init() {
  if (auto* p = PanelHudClock.Get()) p->SetActive(true);
  const LicenseLotManager* manager = LicenseLotManager::InstanceIfExists();
  _time = manager ? manager->Time : 0;
  _score = StartScore;
  _isStopTime = false;
  ShowTime();
  ShowScore();
  if (manager) UpdateTestNumber(manager->GetRemainTest());
}

void HUDLicenseManager::ShowTime() const {
  if (auto* m = TxtMinute.Get()) m->text = Toval::StringUtils::ConvertSecondTo_M(static_cast<float>(_time));
  if (auto* s = TxtSecond.Get()) s->text = Toval::StringUtils::ConvertSecondTo_S(static_cast<float>(_time));
}

void HUDLicenseManager::ShowScore() const {
  if (auto* t = TxtScore.Get()) t->text = std::to_string(_score);
}

void HUDLicenseManager::ClockTimeInit() {
  ShowTime();
  RestartCoroutine(kClockRoutine, Clock());
}

engine::Routine HUDLicenseManager::Clock() {
  for (;;) {
    co_await engine::WaitSeconds{1.0};
    // A paused clock keeps looping without counting, so clearing the flag is enough to resume it.
    const GameRun* run = GameRun::Current();
    // A run that has ended keeps its clock where it stood.
    if (_isStopTime || (run && run->GameState == CarEnum::GameState::EndGame)) continue;
    --_time;
    ShowTime();
    if (_time > 0) continue;
    PlayWrong();
    if (TooltipUI* tip = TooltipUI::InstanceIfExists()) tip->Show("Out of time", CarEnum::TooltipIconType::Warning);
    GameRun* gm = GameRun::Current();
    // Extra time is offered once per run: a second run-out, or no offer set, loses the run at
    // once.
    const auto& offer = LicenseHooks::Get().ShowOutOfTime;
    if (gm && (gm->IsAddedOutOfTime || !offer))
      gm->Lose();
    else if (offer)
      offer();
    co_return;
  }
}

void HUDLicenseManager::UpdateScore(int points) {
  PlayWrong();
  _score -= points;
  ShowScore();
  // Exactly 80 still passes: 100 less 20 goes on, 85 less 10 gives 75 and fails.
  if (_score >= PassScore) return;
  GameRun* gm = GameRun::Current();
  if (!gm) return;
  if (gm->NumberRevive <= 0) {
    gm->Lose();
    return;
  }
  _isStopTime = true;
  if (const auto& show = VehicleHooks::Get().ShowRevivePopup) show();
}

void HUDLicenseManager::ReviveScore() {
  // Leaves no margin, so the next lost point fails the test again.
  _score = PassScore;
  _isStopTime = false;
  ShowScore();
}

void HUDLicenseManager::AddedOutOfTime(int timeAdded) {
  // Replaces the time left instead of adding to it. The routine ended at zero, so it has to be
  // started again.
  _time = timeAdded;
  _isStopTime = false;
  ClockTimeInit();
  if (GameRun* gm = GameRun::Current()) gm->IsAddedOutOfTime = true;
}

void HUDLicenseManager::UpdateTestNumber(int number) {
  if (auto* t = TxtTestNumber.Get()) t->text = std::to_string(number);
}

void HUDLicenseManager::Stop() {
  _isStopTime = true;
  // Ends the routine itself, so clearing the flag later would not restart the clock.
  StopAllCoroutines();
}
