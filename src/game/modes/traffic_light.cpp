/*
 * Switches a red and a green lamp in turn from a coroutine. The lamps' active state is the only
 * record of the phase: Show sets it, and IsRed and IsGreen read it back for the cycle and for
 * contacts.
 */
#include "game/modes/traffic_light.hpp"

#include "engine/engine.hpp"
#include "game/data/constants.hpp"
#include "game/modes/license_sounds.hpp"

namespace {
bool Active(const engine::Handle<engine::GameObject>& h) {
  const engine::GameObject* o = h.Get();
  return o && o->activeSelf();
}
}  // namespace

void TrafficLight::StartTraffic() {
  Show(true);
  RestartCoroutine("Phases", Phases());
}

void TrafficLight::StartAll() {
  for (TrafficLight* light : engine::Engine::Get().FindObjectsOfType<TrafficLight>()) light->StartTraffic();
}

bool TrafficLight::IsRed() const { return Active(RedLight); }
bool TrafficLight::IsGreen() const { return Active(GreenLight); }

void TrafficLight::Show(bool red) {
  if (auto* r = RedLight.Get()) r->SetActive(red);
  if (auto* g = GreenLight.Get()) g->SetActive(!red);
}

engine::Routine TrafficLight::Phases() {
  for (;;) {
    // The wait comes first, so the red set by StartTraffic lasts a full phase: with TimeTraffic 5,
    // green comes at 5 s and red again at 10 s.
    co_await engine::WaitSeconds{static_cast<double>(TimeTraffic)};
    if (IsRed())
      Show(false);
    else if (IsGreen())
      Show(true);
  }
}

// A contact here only plays a sound; it counts no penalty.
void TrafficLight::Touched(const engine::ContactInfo& contact) const {
  if (contact.CompareTag(Tags::CarHead) && IsRed())
    if (const auto& collide = LicenseSounds::Get().Collide) collide();
}

void TrafficLight::OnTriggerEnter(const engine::ContactInfo& contact) { Touched(contact); }
void TrafficLight::OnCollisionEnter(const engine::ContactInfo& contact) { Touched(contact); }
