/*
 * Drives one side's turn signal and its blinking button, with _side choosing which calls and
 * callbacks to use. Clicks go out to the car's effects object, and the callbacks added in Start
 * bring changes back from it. Clicks need a running engine, but StopSignal does not, so the button
 * can be reset after the engine stops.
 */
#include "game/vehicle/switch_signal_ui.hpp"

#include "engine/engine.hpp"
#include "engine/ui/button.hpp"
#include "game/data/key_bindings.hpp"
#include "game/framework/action_list.hpp"
#include "game/vehicle/car_state.hpp"
#include "game/vehicle/vehicle_hooks.hpp"
#include "game/vehicle/vehicle_visual_effects.hpp"

using CarEnum::SignalLightType;

void SwitchSignalUI::Start() {
  // Subscribing twice would make one click switch the signal on and straight off again.
  if (_subscribed) return;
  _subscribed = true;
  auto h = GetHandle<SwitchSignalUI>();
  if (auto* b = GetComponent<engine::ui::Button>()) b->onClick.AddListener([h] {
    if (auto* s = h.Get()) s->OnClickTurn();
  });
  VehicleVisualEffects* fx = CurrentCarEffects();
  if (!fx) return;
  auto& own = _side == SignalLightType::Left ? fx->SignalLeftCallback : fx->SignalRightCallback;
  // Only the off report matters: OnClickTurn sets the lit state itself.
  own.push_back([h](bool on) {
    if (auto* s = h.Get(); s && !on) s->StopSignal();
  });
  // A release runs the whole click handler, so a lit button goes off with the click sound and
  // ClickCallback, and nothing happens with the engine stopped.
  fx->SignalReleaseCallback.push_back([h](SignalLightType type) {
    if (auto* s = h.Get(); s && type == s->_side) s->OnClickTurn();
  });
}

void SwitchSignalUI::TurnOwn(VehicleVisualEffects& fx, bool on) const {
  _side == SignalLightType::Left ? fx.TurnSignalLeft(on) : fx.TurnSignalRight(on);
}

void SwitchSignalUI::TurnOther(VehicleVisualEffects& fx, bool on) const {
  _side == SignalLightType::Left ? fx.TurnSignalRight(on) : fx.TurnSignalLeft(on);
}

void SwitchSignalUI::OnClickTurn() {
  VehicleVisualEffects* fx = CurrentCarEffects();
  if (!fx || !IsCurrentEngineRunning()) return;
  CarSounds::Get().TurnSignal();
  // The warning light and the opposite side are cleared whichever way this button is about to
  // switch.
  fx->TurnWarningLight(false);
  TurnOther(*fx, false);
  if (_isTurnOn) {
    TurnOwn(*fx, false);
    StopSignal();
  } else {
    _isTurnOn = true;
    TurnOwn(*fx, true);
    RestartCoroutine("SignalButtonRoutine", SignalButtonRoutine());
    if (auto* img = SignalButton.Get()) img->sprite = SpriteActive;
  }
  Toval::Invoke(ClickCallback);
}

void SwitchSignalUI::StopSignal() {
  _isTurnOn = false;
  StopCoroutine("SignalButtonRoutine");
  if (auto* img = SignalButton.Get()) img->sprite = SpriteCurrent;
}

engine::Routine SwitchSignalUI::SignalButtonRoutine() {
  for (;;) {
    co_await engine::WaitSeconds{0.3};
    if (auto* img = SignalButton.Get()) img->sprite = img->sprite == SpriteActive ? SpriteCurrent : SpriteActive;
  }
}

void SwitchSignalUI::Update() {
  if (KeyBindings::IsDown(_key)) OnClickTurn();
}
