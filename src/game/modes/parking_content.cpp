/*
 * On Start, finds the intro rig and its camera by name in the whole scene and applies this level's
 * local placement; whichever is absent is skipped.
 */
#include "game/modes/parking_content.hpp"

#include "engine/engine.hpp"

namespace {
/// The first object of that name anywhere in the scene, shown or not.
engine::GameObject* FindNamed(engine::GameObject& o, const std::string& name) {
  // Checks a parent before its children, depth first, so among duplicate names the first in
  // hierarchy order wins.
  if (o.name == name) return &o;
  for (const auto& child : o.Children())
    if (engine::GameObject* found = FindNamed(*child, name)) return found;
  return nullptr;
}

engine::GameObject* FindInScene(const std::string& name) {
  for (const auto& root : engine::Engine::Get().Roots())
    if (engine::GameObject* found = FindNamed(*root, name)) return found;
  return nullptr;
}
}  // namespace

void ParkingContent::Start() {
  if (engine::GameObject* panel = FindInScene("ParkingCameraRotateContent")) {
    _panelIntro = panel->GetHandle();
    panel->transform().localPosition = PositionPanelIntro;
  }
  if (engine::GameObject* camera = FindInScene("CameraIntro")) {
    _cameraIntro = camera->GetHandle();
    // Local to the camera's parent, so moving that parent shifts the camera too.
    camera->transform().localPosition = PositionCameraIntro;
    camera->transform().SetLocalEulerAngles(CameraRotate);
  }
}
