#include "game/ui/button_scale_ui.hpp"

#include "engine/game_object.hpp"
#include "game/framework/sound_utils.hpp"

void ButtonScaleUI::Awake() {
  ComponentBase::Awake();
  if (!_remembered) {
    _normal = trans->localScale;
    _remembered = true;
  }
}

// A button hidden while held never sees its release; coming back it must not stay shrunk.
void ButtonScaleUI::OnEnable() {
  if (_remembered) transform().localScale = _normal;
}

void ButtonScaleUI::OnPointerDown(engine::ui::PointerEventData&) {
  if (!NoSound) SoundUtils::Click();
  transform().localScale = Scale;
}

void ButtonScaleUI::OnPointerUp(engine::ui::PointerEventData&) { transform().localScale = _normal; }
