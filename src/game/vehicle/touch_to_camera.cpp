#include "game/vehicle/touch_to_camera.hpp"

#include "engine/ui/pointer_event_data.hpp"
#include "game/vehicle/game_run.hpp"
#include "render/camera_controller.hpp"

namespace {
render::CameraController* Follow() {
  GameRun* gm = GameRun::Current();
  return gm ? gm->CameraController.Get() : nullptr;
}
}  // namespace

void TouchToCamera::Awake() {
  ComponentBase::Awake();
  Status = 0;
}

void TouchToCamera::Feed(engine::Vec2 screenDelta) {
  render::CameraController* f = Follow();
  if (!f) return;
  f->PointerStatus = Status;
  // Screen pixels run up; the orbit takes window pixels, which run down.
  f->PointerDelta += engine::Vec2(screenDelta.x, -screenDelta.y);
}

void TouchToCamera::OnPointerDown(engine::ui::PointerEventData& e) {
  // A second finger on the surface does not take the orbit from the first.
  if (_pointer >= 0) return;
  _pointer = e.pointerId;
  Status = 1;
  Feed(engine::Vec2(0));
}

// The movement that began the drag is delivered again to OnDrag: it is counted there only.
void TouchToCamera::OnBeginDrag(engine::ui::PointerEventData& e) {
  if (e.pointerId == _pointer) Status = 2;
}

void TouchToCamera::OnDrag(engine::ui::PointerEventData& e) {
  if (e.pointerId != _pointer) return;
  Status = 2;
  Feed(e.delta);
}

void TouchToCamera::OnEndDrag(engine::ui::PointerEventData&) {}

void TouchToCamera::OnPointerUp(engine::ui::PointerEventData& e) {
  if (e.pointerId != _pointer) return;
  _pointer = -1;
  Status = 0;
  Feed(engine::Vec2(0));
}

void TouchToCamera::OnDisable() {
  _pointer = -1;
  Status = 0;
  if (render::CameraController* f = Follow()) f->PointerStatus = 0;
}

void TouchToCamera::OnDestroy() { Status = 0; }
