/*
 * Drives the hazard lights and the three pictures that show them: the hazard icon and two arrows,
 * each blinked by its own coroutine. OnClickWarning switches the lights through the car's effects
 * object, and the callback added in Start resets the pictures when the lights are reported off.
 */
#include "game/vehicle/switch_warning_ui.hpp"

#include "engine/engine.hpp"
#include "engine/ui/button.hpp"
#include "game/data/key_bindings.hpp"
#include "game/vehicle/car_state.hpp"
#include "game/vehicle/vehicle_visual_effects.hpp"

void SwitchWarningUI::Start() {
  if (_subscribed) return;
  _subscribed = true;
  auto h = GetHandle<SwitchWarningUI>();
  if (auto* b = GetComponent<engine::ui::Button>()) b->onClick.AddListener([h] {
    if (auto* s = h.Get()) s->OnClickWarning();
  });
  if (VehicleVisualEffects* fx = CurrentCarEffects())
    fx->HazardLightCallback.push_back([h](bool on) {
      SwitchWarningUI* s = h.Get();
      // Only the off report is acted on; the click handler sets the lit view itself.
      if (!s || on) return;
      s->_isTurnOn = false;
      if (s->HazardIcon && s->SignalLeftIcon && s->SignalRightIcon) {
        s->HazardIcon->sprite = "hazard_light";
        s->StopArrows();
      }
    });
}

void SwitchWarningUI::StopArrows() {
  StopCoroutine("ArrowLeft");
  StopCoroutine("ArrowRight");
  if (auto* i = SignalLeftIcon.Get()) i->sprite = SpriteCurrent;
  if (auto* i = SignalRightIcon.Get()) i->sprite = SpriteCurrent;
}

void SwitchWarningUI::OnClickWarning() {
  VehicleVisualEffects* fx = CurrentCarEffects();
  if (!fx || !IsCurrentEngineRunning()) return;
  // Both turn signals go off whichever way the toggle goes, so neither runs on beside the hazards
  // or after them.
  fx->TurnSignalLeft(false);
  fx->TurnSignalRight(false);
  if (_isTurnOn) {
    fx->TurnWarningLight(false);
    _isTurnOn = false;
    if (auto* i = HazardIcon.Get()) i->sprite = "hazard_light";
    StopArrows();
  } else {
    fx->TurnWarningLight(true);
    _isTurnOn = true;
    if (auto* i = HazardIcon.Get()) i->sprite = "hazard_light_active";
    // The arrows first change 0.3 s after the click, while the hazard icon lights at once.
    RestartCoroutine("ArrowLeft", ArrowRoutine(SignalLeftIcon));
    RestartCoroutine("ArrowRight", ArrowRoutine(SignalRightIcon));
  }
}

// Taking the arrow as a parameter lets one routine serve both sides; passed by value, the handle
// is kept in the coroutine itself.
engine::Routine SwitchWarningUI::ArrowRoutine(engine::Handle<engine::ui::Image> arrow) {
  for (;;) {
    co_await engine::WaitSeconds{0.3};
    if (auto* i = arrow.Get()) i->sprite = i->sprite == SpriteActive ? SpriteCurrent : SpriteActive;
  }
}

void SwitchWarningUI::Update() {
  if (KeyBindings::IsDown(DriveAction::Hazard)) OnClickWarning();
}
