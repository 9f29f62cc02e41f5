/*
 * Turns pointer drags into a decaying spin of the camera around the world's vertical axis. The
 * drag handlers only gather movement and a flag; Update turns that into velocity, damps it and
 * moves the camera, so several moves in one frame count as one sum.
 */
#include "game/vehicle/camera_rotate.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/ui/pointer_event_data.hpp"

namespace {
float FrameSeconds() { return static_cast<float>(engine::Engine::Get().time().DeltaTime()); }
}  // namespace

// The movement that began the drag is delivered again to OnDrag: it is counted there only.
void CameraRotate::OnBeginDrag(engine::ui::PointerEventData&) { _isRotate = true; }

void CameraRotate::OnDrag(engine::ui::PointerEventData& e) {
  _isRotate = true;
  _frameDelta += e.delta;
}

void CameraRotate::OnEndDrag(engine::ui::PointerEventData&) { _isRotate = false; }
void CameraRotate::OnPointerUp(engine::ui::PointerEventData&) { _isRotate = false; }

void CameraRotate::Update() {
  engine::GameObject* c = cam.Get();
  if (!c) return;
  engine::Transform& t = c->transform();
  const auto look = [&] {
    // A camera sitting on the pivot has no direction to normalise, so it keeps its rotation.
    const engine::Vec3 dir = pivot - t.position();
    if (glm::length(dir) > 1e-5f) t.SetRotation(glm::quatLookAtLH(glm::normalize(dir), engine::Vec3(0, 1, 0)));
  };
  look();
  if (_isRotate) {
    const float dx = _frameDelta.x, dy = _frameDelta.y;
    // The power is taken of the absolute value because a negative base would give NaN; the sign is
    // put back in front. A 10 pixel drag adds about 31.6.
    rotationVelocity.x += (dx > 0 ? 1.0f : dx < 0 ? -1.0f : 0.0f) * std::pow(std::fabs(dx), 1.5f);
    rotationVelocity.y += dy * -0.04f;
  }
  // Cleared even when no drag is active, so leftover movement cannot leak into the next drag.
  _frameDelta = engine::Vec2(0);
  const float damp = std::clamp(FrameSeconds() * 20.0f, 0.0f, 1.0f);
  rotationVelocity.x -= rotationVelocity.x * damp;
  rotationVelocity.y -= rotationVelocity.y * damp;
  rotationVelocity.z = 0;
  if (rotationVelocity.x == 0.0f) return;
  // About the world's vertical axis through the origin: position and facing turn together.
  const engine::Quat turn = glm::angleAxis(rotationVelocity.x * engine::kDeg2Rad, engine::Vec3(0, 1, 0));
  t.SetPosition(turn * t.position());
  t.SetRotation(turn * t.rotation());
}
