/*
 * Ends the run as lost when the car's front enters the trigger while the linked bay reports
 * temporary success but is not yet passed; with no bay linked, nothing happens.
 */
#include "game/modes/license_point_death.hpp"

#include "game/data/constants.hpp"
#include "game/modes/license_lot.hpp"
#include "game/modes/license_ruler.hpp"
#include "game/modes/license_sounds.hpp"
#include "game/vehicle/game_run.hpp"

void LicensePointDeath::OnTriggerEnter(const engine::ContactInfo& contact) {
  if (!contact.CompareTag(Tags::CarHead) || !LicenseRuler::IsPlaying()) return;
  const LicenseLot* lot = Lot.Get();
  if (!lot || lot->IsPassed() || !lot->IsSuccessTemp()) return;
  if (const auto& wrong = LicenseSounds::Get().WrongLicense) wrong();
  if (GameRun* gm = GameRun::Current()) gm->Lose();
}
