#pragma once
#include "engine/handle.hpp"
#include "game/framework/singleton_game.hpp"

class PopupBase;
class PersonalInformationUI;
class DriverLicenseUI;

/// The driver-licence popup of the menu: the player's card, or the form that creates it.
class PopupDriverLicense : public Toval::SingletonGame<PopupDriverLicense> {
public:
  engine::Handle<::PopupBase> PopupBase;
  engine::Handle<PersonalInformationUI> PersonalInformation;
  engine::Handle<DriverLicenseUI> DriverLicense;

  /// Opens the popup on the card when the player has one, else on the form.
  void Show();
  void Hide();
  bool WantsUpdate() const override { return false; }

  /// Builds "PopupDriverLicense" under `canvas` with its form and card.
  static PopupDriverLicense& Create(engine::GameObject* canvas);
};

/// Adds the popup to the menu scene (once per process); the game's services install
/// MenuHooks::OpenDriverLicense to open it.
void RegisterDriverLicenseScreen();
