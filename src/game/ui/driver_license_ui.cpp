#include "game/ui/driver_license_ui.hpp"

#include "engine/tween/tween.hpp"
#include "engine/ui/text.hpp"
#include "game/data/license_class_models.hpp"
#include "game/data/player_models.hpp"

#include <algorithm>

namespace {
void SetText(const engine::Handle<engine::ui::Text>& h, const std::string& text) {
  if (auto* t = h.Get()) t->text = text;
}
}  // namespace

void DriverLicenseUI::Show() {
  if (engine::GameObject* panel = Panel.Get()) {
    // Slides down from above into its place in the popup.
    panel->transform().localPosition = engine::Vec3(0.0f, 800.0f, 0.0f);
    panel->SetActive(true);
    engine::Tween::LocalMove(panel, engine::Vec3(0.0f, RestY, 0.0f), SlideSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetUnscaled()
        .SetTarget(panel);
  }
  Fill();
}

void DriverLicenseUI::Fill() {
  if (engine::GameObject* panel = Panel.Get()) panel->SetActive(true);
  const auto& card = PlayerModels::GetPlayerData().DriverLicenseInfo;
  if (!card) return;
  SetText(TxtUsername, card->Username.value_or(""));
  SetText(TxtId, "No. " + card->Id.value_or(""));
  SetText(TxtExpireDate, "Expires " + card->ExpireDate.value_or(""));
  SetText(TxtSignature, card->Signature.value_or(""));
  SetText(TxtGender, PlayerModels::GetGender());
  if (const LicenseClassConfig* rank = LicenseClassModels::GetLicenseRankByLevel()) {
    std::string name = rank->LicenseName;
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    SetText(TxtClass, "Class " + name);
  }
}

void DriverLicenseUI::Hide() {
  if (engine::GameObject* panel = Panel.Get()) panel->SetActive(false);
}
