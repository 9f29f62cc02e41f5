/*
 * Holds an on/off state and keeps the check mark and the group in step; every change of state goes
 * through Set.
 */
#include "engine/ui/toggle.hpp"

#include "engine/ui/toggle_group.hpp"

namespace engine::ui {

void Toggle::Set(bool on, bool notify) {
  // The others go off before this one turns on, and their listeners run even when notify is false.
  if (ToggleGroup* g = _group.Get(); g && on) g->NotifyOn(this);
  // Done even when the state stays the same, so a newly assigned graphic is brought in line.
  if (Graphic* gr = graphic.Get()) gr->SetEnabled(on);
  if (_isOn == on) return;
  _isOn = on;
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = _group.Get()) old->Unregister(this);
  _group = group ? group->GetHandle<ToggleGroup>() : Handle<ToggleGroup>{};
  if (group) {
    group->Register(this);
    if (_isOn) group->NotifyOn(this);
  }
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (Graphic* gr = graphic.Get()) gr->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  ToggleGroup* g = _group.Get();
  if (_isOn && g && !g->allowSwitchOff) return;
  SetIsOn(!_isOn);
}

}  // namespace engine::ui
