/*
 * Hands pointer events to the turntable's rotator. The automatic spin stops at the press and
 * restarts from the rotator's current angle on release or drag end.
 */
#include "game/ui/car_preview_drag.hpp"

#include "engine/ui/pointer_event_data.hpp"
#include "game/framework/object_rotate.hpp"
#include "game/framework/rotate_item.hpp"

void CarPreviewDrag::OnPointerDown(engine::ui::PointerEventData& e) {
  if (Spin) Spin->Stop();
  if (Rotate && Rotate->cam) Rotate->OnPointerDown(e.position);
}

void CarPreviewDrag::OnPointerUp(engine::ui::PointerEventData&) {
  if (Rotate && Rotate->cam) Rotate->OnPointerUp();
  Resume();
}

void CarPreviewDrag::OnBeginDrag(engine::ui::PointerEventData&) {}

void CarPreviewDrag::OnDrag(engine::ui::PointerEventData& e) {
  if (Rotate && Rotate->cam) Rotate->OnDrag(e.pressPosition, e.position);
}

void CarPreviewDrag::OnEndDrag(engine::ui::PointerEventData&) {
  if (Rotate && Rotate->cam) Rotate->OnEndDrag();
  Resume();
}

// Both callers run this after the rotator has handled the event, so the rotation read here
// includes it.
void CarPreviewDrag::Resume() {
  if (Spin && Rotate && Rotate->cam) Spin->Play(Rotate->cam->localRotation);
}
