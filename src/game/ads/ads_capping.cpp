/*
 * Runs the timer behind the static flag that AdsManager::ShowInter checks; Start opens the flag,
 * and Capping closes it until the wait ends.
 */
#include "game/ads/ads_capping.hpp"

#include "engine/settings_file.hpp"
#include "game/online/firebase_execute.hpp"

AdsCapping::AdsCapping()
    : Time(engine::BuildSettings::Int("ads.CappingTime", 30)),
      IsIgnore(engine::BuildSettings::Bool("ads.CappingIgnore", false)),
      IsRemote(engine::BuildSettings::Bool("ads.CappingRemote", false)) {}

void AdsCapping::Start() {
  IsCanShowInter = true;
  // A value arriving during a wait applies from the next period; the running one keeps its length.
  if (IsRemote) _remote = FirebaseExecute::Instance()->OnTimeCappingInter.Subscribe([this](int seconds) { Time = seconds; });
}

void AdsCapping::OnDestroy() { _remote.Disconnect(); }

void AdsCapping::Capping() {
  if (IsIgnore) return;
  IsCanShowInter = false;
  RestartCoroutine("Capping", CappingRoutine());
}

engine::Routine AdsCapping::CappingRoutine() {
  co_await engine::WaitSeconds{static_cast<double>(Time)};
  IsCanShowInter = true;
}
