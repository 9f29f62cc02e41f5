/*
 * Keeps the ids of the pointers pressing and hovering a widget and tints its target graphic to
 * match. The state is computed on request rather than stored, so each handler updates its set
 * first and then calls RefreshState; a change to interactable shows only at the next refresh.
 */
#include "engine/ui/selectable.hpp"

#include "engine/game_object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

void Selectable::Awake() {
  RequireRect(gameObject());
  // A graphic assigned beforehand is kept; otherwise the node's own is used if it has one.
  if (!targetGraphic)
    if (auto* g = GetComponent<Graphic>()) targetGraphic = g->GetHandle<Graphic>();
}

bool Selectable::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::EffectOn(gameObject()).interactable;
}

Selectable::SelectionState Selectable::CurrentState() const {
  // The order sets the precedence: a widget both hovered and held shows as pressed, and a disabled
  // one shows neither.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (IsPressed()) return SelectionState::Pressed;
  if (IsHighlighted()) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::RefreshState() {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  switch (CurrentState()) {
    case SelectionState::Normal: g->tint = colors.normalColor; break;
    case SelectionState::Highlighted: g->tint = colors.highlightedColor; break;
    case SelectionState::Pressed: g->tint = colors.pressedColor; break;
    case SelectionState::Disabled: g->tint = colors.disabledColor; break;
  }
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  // Recorded even when the widget is not interactable, since IsPressed checks that itself. With
  // two fingers down, it stays pressed until both lift.
  _pressedBy.insert(eventData.pointerId);
  RefreshState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  _pressedBy.erase(eventData.pointerId);
  RefreshState();
}

void Selectable::OnPointerEnter(PointerEventData& eventData) {
  _hoveredBy.insert(eventData.pointerId);
  RefreshState();
}

void Selectable::OnPointerExit(PointerEventData& eventData) {
  _hoveredBy.erase(eventData.pointerId);
  RefreshState();
}

void Selectable::OnDisable() {
  // A widget hidden while held comes back unpressed.
  _pressedBy.clear();
  _hoveredBy.clear();
  RefreshState();
}

}  // namespace engine::ui
