#include "game/modes/car_enemy.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/tween/path_mover.hpp"
#include "game/ui/popup_revive.hpp"

void CarEnemy::RunCar() {
  PopupRevive* revive = PopupRevive::InstanceIfExists();
  if (revive && !_listening) {
    _listening = true;
    revive->ReviveCallback.push_back([h = GetHandle<CarEnemy>()](int value) {
      CarEnemy* self = h.Get();
      if (!self) return;
      if (value == 0) self->StopCar();
      if (value == 1)
        if (engine::PathMover* p = self->Path.Get()) p->Play();
    });
  }
  if (engine::PathMover* p = Path.Get()) p->Play();
}

void CarEnemy::StopCar() {
  if (engine::PathMover* p = Path.Get()) p->Pause();
}

bool CarEnemy::IsDriving() const {
  const engine::PathMover* p = Path.Get();
  return p && p->IsPlaying();
}

void CarEnemy::RunAll() {
  for (CarEnemy* e : engine::Engine::Get().FindObjectsOfType<CarEnemy>()) e->RunCar();
}

void CarEnemy::OnDestroy() {
  // The revive popup outlives no level, but a test may destroy one enemy alone: its handle then
  // answers nothing, so the stale entry is harmless.
  _listening = false;
}
