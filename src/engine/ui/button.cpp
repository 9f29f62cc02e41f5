/*
 * Runs onClick for each pointer click that arrives while the button is interactable.
 */
#include "engine/ui/button.hpp"

namespace engine::ui {

void Button::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine::ui
