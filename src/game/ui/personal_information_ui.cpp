/*
 * Turns a player's name, signature and gender into a stored driver licence. The input handlers
 * copy what the widgets hold into private fields, and submitting works from those copies, so an
 * edit counts once its handler has run. A submit either marks the empty fields and stops, or
 * stores the licence first and then opens the licence popup, switches the mode screen and asks for
 * an interstitial.
 */
#include "game/ui/personal_information_ui.hpp"

#include "engine/engine.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/input_field.hpp"
#include "game/data/player_models.hpp"
#include "game/framework/sound_utils.hpp"
#include "game/ui/mode_ui.hpp"
#include "game/ui/popup_ads.hpp"
#include "game/ui/popup_driver_license.hpp"
#include "game/ui/node_toggle.hpp"

#include <cstdio>

namespace {

// Text with the spaces at both ends taken off: a name of blanks is no name.
std::string Trimmed(const std::string& s) {
  // For "  Al B " the first non-blank is at 2 and the last at 5, so 5 - 2 + 1 = 4 characters
  // remain and the inner space stays.
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::string Date(const engine::DateTime& d, int addYears) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.Month, d.Day, d.Year + addYears);
  return buf;
}
}  // namespace

void PersonalInformationUI::Show() {
  SetShown(Panel, true);
  SetShown(ErrorUsername, false);
  SetShown(ErrorSignature, false);
}

void PersonalInformationUI::Hide() { SetShown(Panel, false); }

void PersonalInformationUI::OnUsername() {
  if (auto* i = InputUsername.Get()) _userName = i->text();
}
void PersonalInformationUI::OnSignature() {
  if (auto* i = InputSignature.Get()) _signature = i->text();
}
void PersonalInformationUI::OnGender() {
  if (auto* d = DropdownGender.Get()) _gender = d->value();
}

std::string PersonalInformationUI::GetId() {
  std::string id;
  // Built as text, so leading zeros stay and the length is ten.
  for (int i = 0; i < 10; ++i) id += static_cast<char>('0' + engine::Engine::Get().random().Range(0, 9));
  return id;
}

void PersonalInformationUI::OnClickSubmit() {
  const std::string name = Trimmed(_userName), signature = Trimmed(_signature);
  if (name.empty() || signature.empty()) {
    SoundUtils::WrongLicense();
    // Both markers are set from their own field, so one left from an earlier try goes out once
    // that field is filled.
    SetShown(ErrorUsername, name.empty());
    SetShown(ErrorSignature, signature.empty());
    return;
  }
  SetShown(ErrorUsername, false);
  SetShown(ErrorSignature, false);
  const engine::DateTime today = engine::Engine::Get().clock().Now();
  DriverLicenseInformation info;
  info.Id = GetId();
  info.Username = name.substr(0, MaxLength);
  info.Signature = signature.substr(0, MaxLength);
  info.Gender = _gender;
  info.DateCreated = Date(today, 0);
  info.ExpireDate = Date(today, ValidYears);
  PlayerModels::SetDriverLicense(info);
  if (PopupDriverLicense* popup = PopupDriverLicense::InstanceIfExists()) popup->Show();
  if (ModeUI* mode = ModeUI::InstanceIfExists()) mode->OnClickLicenseMode();
  SoundUtils::Audience();
  PopupAds::Inter();
}

void PersonalInformationUI::OnClickExit() {
  if (PopupDriverLicense* popup = PopupDriverLicense::InstanceIfExists()) popup->Hide();
}
