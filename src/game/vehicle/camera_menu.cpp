/*
 * Each frame closes part of the gap between the camera's field of view and 60.3 degrees, leaving
 * views of 60 or less alone.
 */
#include "game/vehicle/camera_menu.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/shape_renderer.hpp"

void CameraMenu::Update() {
  engine::GameObject* o = Cam.Get();
  auto* c = o ? o->GetComponent<engine::Camera>() : nullptr;
  if (!c || c->FieldOfView <= 60.0f) return;
  c->FieldOfView += (60.3f - c->FieldOfView) * std::clamp(static_cast<float>(engine::Engine::Get().time().DeltaTime()) * 0.2f, 0.0f, 1.0f);
}
