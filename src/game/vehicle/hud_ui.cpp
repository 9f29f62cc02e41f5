#include "game/vehicle/hud_ui.hpp"

#include "engine/check.hpp"
#include "engine/log.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/ui_navigator.hpp"
#include "game/vehicle/vehicle_hooks.hpp"

namespace {
void SetActive(const engine::Handle<engine::GameObject>& h, bool on) {
  if (auto* o = h.Get()) o->SetActive(on);
}
}  // namespace

void HudUI::ShowSafeArea() {
  ENGINE_REQUIRE(SafeArea, "the driving interface (HudUI.SafeArea)");
  SafeArea->SetActive(true);
}
void HudUI::HideSafeArea() {
  ENGINE_REQUIRE(SafeArea, "the driving interface (HudUI.SafeArea)");
  SafeArea->SetActive(false);
}
void HudUI::ShowCanvasController() { SetActive(CanvasController, true); }
void HudUI::HideCanvasController() { SetActive(CanvasController, false); }

void HudUI::OnClickPause() {
  if (const auto& show = VehicleHooks::Get().ShowPausePopup)
    show();
  else
    engine::Log::Info("HudUI: no pause popup in this build");
}

namespace {
const HudUI* g_inputOwner = nullptr;  // the HUD whose predicate is installed
}  // namespace

void HudUI::Awake() {
  ComponentBase::Awake();
  g_inputOwner = this;
  // While the driving interface is up, the pad and the arrow keys drive; popups over it take them back.
  auto* events = engine::ui::EventSystem::Current();
  if (!events) return;
  events->navigator().GameplayOwnsInput = [] {
    HudUI* hud = HudUI::InstanceIfExists();
    return hud && hud->SafeArea && hud->SafeArea->activeInHierarchy();
  };
}

void HudUI::OnDestroy() {
  if (g_inputOwner != this) return;
  g_inputOwner = nullptr;
  if (auto* events = engine::ui::EventSystem::Current()) events->navigator().GameplayOwnsInput = nullptr;
}

void HudUI::Update() {
  // The pause key works while the driving interface is up, as the pause button does; under a popup
  // Escape is that popup's back instead.
  // The key first: asking the navigator lays the interface out and reads the whole screen.
  if (!engine::Engine::Get().input().GetKeyDown("Escape") || !SafeArea || !SafeArea->activeInHierarchy()) return;
  auto* events = engine::ui::EventSystem::Current();
  if (!(events && events->navigator().Engaged())) OnClickPause();
}
