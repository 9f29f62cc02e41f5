/*
 * Slides a licence card into its popup and fills it; both Show methods share the slide and differ
 * in whose data they read.
 */
#include "game/ui/driver_license_ui.hpp"

#include "engine/tween/tween.hpp"

void DriverLicenseUI::Show() {
  SlideIn();
  Fill();
}

void DriverLicenseUI::SlideIn() {
  if (engine::GameObject* panel = Panel.Get()) {
    // Slides down from above into its place in the popup.
    panel->transform().localPosition = engine::Vec3(0.0f, 800.0f, 0.0f);
    panel->SetActive(true);
    // OutBack overshoots RestY slightly before settling; unscaled time keeps the slide independent
    // of game speed.
    engine::Tween::LocalMove(panel, engine::Vec3(0.0f, RestY, 0.0f), SlideSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetUnscaled()
        .SetTarget(panel);
  }
}

void DriverLicenseRankUI::Show(const RankConfig& c) {
  SlideIn();
  FillFrom(c);
}

void DriverLicenseUI::Hide() {
  if (engine::GameObject* panel = Panel.Get()) panel->SetActive(false);
}
