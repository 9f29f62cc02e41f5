/*
 * Loses the current run when the car's volume enters the zone, unless there is no run or it has
 * already ended.
 */
#include "game/modes/death_point.hpp"

#include "game/data/constants.hpp"
#include "game/vehicle/game_run.hpp"

void DeathPoint::Start() {
  if (engine::GameObject* m = Mesh.Get()) m->SetActive(false);
}

void DeathPoint::OnTriggerEnter(const engine::ContactInfo& contact) {
  if (!contact.CompareTag(Tags::CubeCollider)) return;
  GameRun* gm = GameRun::Current();
  if (gm && gm->GameState != CarEnum::GameState::EndGame) gm->Lose();
}
