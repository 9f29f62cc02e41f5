/*
 * Wins the driving test when the car's front enters the zone during play and no bay remains.
 */
#include "game/modes/license_finish.hpp"

#include "engine/engine.hpp"
#include "game/data/constants.hpp"
#include "game/modes/anna_animation.hpp"
#include "game/modes/license_lot_manager.hpp"
#include "game/modes/license_ruler.hpp"
#include "game/vehicle/game_run.hpp"

void LicenseFinish::OnTriggerEnter(const engine::ContactInfo& contact) {
  if (!contact.CompareTag(Tags::CarHead) || !LicenseRuler::IsPlaying()) return;
  LicenseLotManager* manager = LicenseLotManager::InstanceIfExists();
  // Entering too early changes nothing, so a later enter event has to trigger the win once the
  // remaining count reaches 0.
  if (!manager || manager->GetRemainTest() > 0) return;
  manager->SetFinished();
  if (AnnaAnimation* examiner = engine::Engine::Get().FindObjectOfType<AnnaAnimation>()) examiner->Congratulation();
  if (GameRun* gm = GameRun::Current()) gm->Win();
}
