/*
 * Toggles the current car's head lamps from a click or a key and keeps the button's picture in
 * step with them. Update corrects a stale lit state before it reads the key.
 */
#include "game/vehicle/switch_head_line_ui.hpp"

#include "engine/engine.hpp"
#include "engine/ui/button.hpp"
#include "game/data/key_bindings.hpp"
#include "game/vehicle/car_state.hpp"
#include "game/vehicle/vehicle_visual_effects.hpp"

void SwitchHeadLineUI::Start() {
  // A second listener would make one click toggle the lamps twice and so cancel itself out.
  if (_subscribed) return;
  _subscribed = true;
  if (auto* b = GetComponent<engine::ui::Button>())
    b->onClick.AddListener([h = GetHandle<SwitchHeadLineUI>()] {
      if (auto* s = h.Get()) s->OnClickHeadLine();
    });
}

void SwitchHeadLineUI::OnClickHeadLine() {
  VehicleVisualEffects* fx = CurrentCarEffects();
  if (!fx || !IsCurrentEngineRunning()) return;
  // The lamps decide: the engine stop switches them off behind the button's back.
  _isTurnOn = !fx->IsHeadLightOn();
  fx->TurnHeadLight(_isTurnOn);
  if (auto* i = HeadLightButton.Get()) i->sprite = _isTurnOn ? SpriteActive : SpriteCurrent;
}

void SwitchHeadLineUI::Update() {
  // Catches lamps that went off without this button, so the picture does not stay lit.
  if (VehicleVisualEffects* fx = CurrentCarEffects(); _isTurnOn && fx && !fx->IsHeadLightOn()) {
    _isTurnOn = false;
    if (auto* i = HeadLightButton.Get()) i->sprite = SpriteCurrent;
  }
  if (KeyBindings::IsDown(DriveAction::HeadLight)) OnClickHeadLine();
}
