/*
 * Switches the mirror-adjust button, its hand hint and its panel through handles, skipping objects
 * that are gone. A click or the mirror key leads to OnClickAdjust, which stores the used flag that
 * ShowIcon reads.
 */
#include "game/vehicle/adjust_mirror_ui.hpp"

#include "engine/engine.hpp"
#include "engine/prefs_store.hpp"
#include "game/data/key_bindings.hpp"

namespace {
void Show(const engine::Handle<engine::GameObject>& h, bool on) {
  if (engine::GameObject* o = h.Get()) o->SetActive(on);
}
bool Shown(const engine::Handle<engine::GameObject>& h) {
  engine::GameObject* o = h.Get();
  return o && o->activeInHierarchy();
}
}  // namespace

void AdjustMirrorUI::ShowIcon() {
  Show(Icon, true);
  Show(HandTut, engine::PlayerPrefs::GetInt(HandTutKey) != 1);
}

void AdjustMirrorUI::HideIcon() {
  Show(Icon, false);
  Show(HandTut, false);
  // The panel is switched separately from the icon, so it must be closed here too; it then starts
  // closed at the next ShowIcon.
  Show(AdjustUI, false);
}

bool AdjustMirrorUI::IsIconShown() const { return Shown(Icon); }
bool AdjustMirrorUI::IsPanelShown() const { return Shown(AdjustUI); }

void AdjustMirrorUI::OnClickAdjust() {
  engine::PlayerPrefs::SetInt(HandTutKey, 1);
  Show(HandTut, false);
  engine::GameObject* panel = AdjustUI.Get();
  if (panel) panel->SetActive(!panel->activeSelf());
}

void AdjustMirrorUI::Update() {
  // The key works only while the button is visible, so it cannot open the panel in other views.
  if (IsIconShown() && KeyBindings::IsDown(DriveAction::Mirror)) OnClickAdjust();
}
