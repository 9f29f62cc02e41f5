/*
 * The buttons' handlers and the zoom key share one path: ask the scene's camera to zoom or reset,
 * then let ShowState set the flag and swap the two buttons. The flag changes even when there is no
 * camera.
 */
#include "game/vehicle/zoom_ui.hpp"

#include "engine/engine.hpp"
#include "game/data/key_bindings.hpp"
#include "game/vehicle/game_run.hpp"
#include "game/vehicle/controller_camera.hpp"

namespace {
ControllerCamera* SceneCamera() {
  GameRun* gm = GameRun::Current();
  return gm ? gm->C_Camera.Get() : nullptr;
}
}  // namespace

void ZoomUI::ShowState(bool zoomed) {
  _isZoomed = zoomed;
  if (auto* b = ButtonZoom.Get()) b->SetActive(!zoomed);
  if (auto* b = ButtonReset.Get()) b->SetActive(zoomed);
}

void ZoomUI::ShowIcon() {
  ShowState(false);
  if (auto* o = Icon.Get()) o->SetActive(true);
}

// Resets the control alone; the camera's own zoom is not touched here.
void ZoomUI::HideIcon() {
  ShowState(false);
  if (auto* o = Icon.Get()) o->SetActive(false);
}

bool ZoomUI::IsIconShown() const {
  engine::GameObject* o = Icon.Get();
  // Also false when a parent object is inactive, which turns the key off with it.
  return o && o->activeInHierarchy();
}

void ZoomUI::OnClickZoom() {
  if (ControllerCamera* c = SceneCamera()) c->Zoom();
  ShowState(true);
}

void ZoomUI::OnClickReset() {
  if (ControllerCamera* c = SceneCamera()) c->ResetZoom();
  ShowState(false);
}

void ZoomUI::Update() {
  // The key works the control only while the player can see it.
  if (!IsIconShown() || !KeyBindings::IsDown(DriveAction::Zoom)) return;
  _isZoomed ? OnClickReset() : OnClickZoom();
}
