/*
 * Opens the level selection and switches between its three mode screens. Each tab handler hides
 * the other two screens before showing its own, so only one is up at a time. Show always lands on
 * Parking, whichever tab was used last.
 */
#include "game/ui/new_panel_play.hpp"

#include "engine/tween/tween.hpp"
#include "engine/tween/tween_manager.hpp"
#include "game/data/game_context.hpp"
#include "game/framework/sound_utils.hpp"
#include "game/ui/license_mode_ui.hpp"
#include "game/ui/mode_ui.hpp"
#include "game/ui/parking_mode_ui.hpp"
#include "game/ui/ui_screens.hpp"
#include "game/ui/vodid_mode_ui.hpp"

void New_PanelPlay::Awake() {
  ComponentBase::Awake();
  UiScreens::Add(this, "MenuPlay", [this] { return IsShown(); });
}

void New_PanelPlay::OnDestroy() { UiScreens::Remove(this); }

void New_PanelPlay::Show() {
  SoundUtils::PopupShow();
  if (Panel) Panel->SetActive(true);
  if (engine::GameObject* grid = GridMode.Get()) {
    // Ends a slide still running from an earlier opening, which would otherwise fight the new one
    // over the position.
    engine::TweenManager::Get().Kill(grid);
    // The row starts 323 units below its resting place, from -500 to -177, and rises in half a
    // second.
    grid->transform().localPosition = engine::Vec3(0, -500, 0);
    engine::Tween t = engine::Tween::LocalMove(grid, engine::Vec3(0, -177, 0), 0.5f);
    if (!Curve.Empty()) t.SetEase(Curve);
  }
  OnClickParkingMode();
}

void New_PanelPlay::Hide() {
  ParkingModeUI::Instance()->Hide();
  LicenseModeUI::Instance()->Hide();
  VodidModeUI::Instance()->Hide();
  if (Panel) Panel->SetActive(false);
}

void New_PanelPlay::OnClickParkingMode() {
  LicenseModeUI::Instance()->Hide();
  VodidModeUI::Instance()->Hide();
  // The mode view owns the game type and the first-play hand; without one the grid opens directly.
  if (ModeUI* mode = ModeUI::InstanceIfExists())
    mode->OnClickParkingMode();
  else
    ParkingModeUI::Instance()->Show();
}

void New_PanelPlay::OnClickLicenseMode() {
  ParkingModeUI::Instance()->Hide();
  VodidModeUI::Instance()->Hide();
  // This tab sets the game type itself; the Parking tab leaves that to ModeUI.
  GameContext::GameType = CarEnum::GameType::License;
  LicenseModeUI::Instance()->Show();
}

void New_PanelPlay::OnClickVodidMode() {
  ParkingModeUI::Instance()->Hide();
  LicenseModeUI::Instance()->Hide();
  VodidModeUI::Instance()->Show();
}
