/*
 * Penalizes the car's front for entering the stop line on red, in parking and license modes and
 * only while a run is being played. Both modes get the sound and the penalty; license mode adds a
 * warning text.
 */
#include "game/modes/traffic_light_collide.hpp"

#include "game/data/constants.hpp"
#include "game/data/game_context.hpp"
#include "game/modes/license_ruler.hpp"
#include "game/modes/license_sounds.hpp"
#include "game/modes/traffic_light.hpp"

void TrafficLightCollide::OnTriggerEnter(const engine::ContactInfo& contact) {
  if (!contact.CompareTag(Tags::CarHead) || !LicenseRuler::IsPlaying()) return;
  const TrafficLight* light = TrafficLightParent.Get();
  // An unset light counts as not red, so nothing is penalized.
  if (!light || !light->IsRed()) return;
  if (!GameContext::IsParkingMode() && !GameContext::IsLicenseMode()) return;
  if (const auto& wrong = LicenseSounds::Get().WrongLicense) wrong();
  LicenseRuler::Penalize(LicenseRuler::TrafficLight);
  if (GameContext::IsLicenseMode()) LicenseRuler::Warn("Traffic light is red");
}
