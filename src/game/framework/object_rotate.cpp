#include "game/framework/object_rotate.hpp"

namespace Toval {

void ObjectRotate::OnPointerDown(const engine::Vec2&) {
  rotationVelocity = cam->localEulerAngles();
  _isRotate = true;
  for (auto& cb : PointerDownCallback) cb();
}

void ObjectRotate::OnDrag(const engine::Vec2& pressPosition, const engine::Vec2& position) {
  _isRotate = true;
  rotationVelocity.x = 0;
  rotationVelocity.z = 0;
  // Each event adds the whole distance from the press, so the turn speeds up with distance.
  rotationVelocity.y += (pressPosition.x - position.x) / 100.0f;
  cam->SetLocalEulerAngles(rotationVelocity);
  _angle = cam->localRotation;
  for (auto& cb : PointerDragCallback) cb();
}

void ObjectRotate::OnPointerUp() {
  _isRotate = false;
  for (auto& cb : PointerUpCallback) cb(_angle);
}

void ObjectRotate::OnEndDrag() {
  _isRotate = false;
  for (auto& cb : PointerEndCallback) cb(_angle);
}

}  // namespace Toval
