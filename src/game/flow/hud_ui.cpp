#include "game/flow/hud_ui.hpp"

#include "engine/log.hpp"

namespace {
void SetActive(const engine::Handle<engine::GameObject>& h, bool on) {
  if (auto* o = h.Get()) o->SetActive(on);
}
}  // namespace

void HudUI::ShowSafeArea() { SetActive(SafeArea, true); }
void HudUI::HideSafeArea() { SetActive(SafeArea, false); }
void HudUI::ShowCanvasController() { SetActive(CanvasController, true); }
void HudUI::HideCanvasController() { SetActive(CanvasController, false); }

void HudUI::OnClickPause() {
  if (ShowPausePopup)
    ShowPausePopup();
  else
    engine::Log::Info("HudUI: no pause popup in this build");
}

void HudUI::Update() {
  // The pause key works while the driving interface is up, as the pause button does.
  if (SafeArea && SafeArea->activeInHierarchy() && engine::Engine::Get().input().GetKeyDown("Escape")) OnClickPause();
}
