#include "game/ui/button_group_ui.hpp"

#include "engine/engine.hpp"
#include "engine/ui/image.hpp"
#include "game/framework/sound_utils.hpp"

void ButtonGroupUI::OnEnable() {
  if (_collected) return;
  _collected = true;
  // Inactive members count too: a tab row may show only some of its buttons at first.
  for (ButtonGroupUI* b : engine::Engine::Get().FindObjectsOfType<ButtonGroupUI>(true))
    if (b->GroupId == GroupId) _group.push_back(b->GetHandle<ButtonGroupUI>());
}

void ButtonGroupUI::OnPointerDown(engine::ui::PointerEventData&) {
  SoundUtils::Click();
  Activate();
}

void ButtonGroupUI::Activate() {
  if (IsColor)
    for (auto& h : _group)
      if (ButtonGroupUI* b = h.Get(); b && b->ButtonImage) b->ButtonImage->color = b->ColorCurrent;
  if (ButtonImage) ButtonImage->color = ColorActive;
}
