#include "game/ui/button_action_ui.hpp"

void ButtonActionUI::OnPointerDown(engine::ui::PointerEventData&) {
  // A copy: the action may set the next action while it runs.
  auto action = _action;
  if (action) action();
}
