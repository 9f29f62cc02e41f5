/*
 * Runs the shield's count-down: UseShield shows the ring, spends one shield and shows it on the
 * car, then CountDown hides both at zero. _time holds the seconds left and also tells whether a
 * shield is running.
 */
#include "game/vehicle/hud_shield_ui.hpp"

#include <string>

#include "engine/game_object.hpp"
#include "game/data/item_models.hpp"
#include "game/data/constants.hpp"
#include "game/vehicle/game_run.hpp"
#include "game/vehicle/cars.hpp"
#include "game/vehicle/vehicle_hooks.hpp"

bool HudShieldUI::IsActiveShield() const {
  engine::GameObject* ring = CircleTime.Get();
  return ring && ring->activeSelf();
}

void HudShieldUI::UseShield() {
  // Using it again during a count-down neither spends another shield nor extends the time.
  if (_time > 0) return;
  if (auto* ring = CircleTime.Get()) ring->SetActive(true);
  _time = Constants::ShieldTime;
  if (auto* t = TxtTime.Get()) t->text = std::to_string(_time);
  if (VehicleHooks::Get().UpdateShieldAmount)
    VehicleHooks::Get().UpdateShieldAmount(-1);
  else
    ItemModels::UpdateShield(-1);
  if (Cars* car = GameRun::CurrentCar()) car->ShieldVisible(true);
  RestartCoroutine("CountDown", CountDown());
}

engine::Routine HudShieldUI::CountDown() {
  while (_time > 0) {
    co_await engine::WaitSeconds{1.0};
    --_time;
    if (auto* t = TxtTime.Get()) t->text = std::to_string(_time);
  }
  // The car is looked up afresh, since it may have changed during the wait.
  if (Cars* car = GameRun::CurrentCar()) car->ShieldVisible(false);
  if (auto* ring = CircleTime.Get()) ring->SetActive(false);
}
