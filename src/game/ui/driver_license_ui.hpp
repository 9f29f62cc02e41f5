#pragma once
#include "engine/handle.hpp"
#include "game/ui/driver_license_card.hpp"

/// The player's own driver-licence card in a popup: slides in from above when shown.
class DriverLicenseUI : public DriverLicenseCard {
public:
  /// The card's root (built by DriverLicenseCard::Build).
  engine::Handle<engine::GameObject> Panel;
  /// Local y the card slides to, and the seconds it takes.
  float RestY = 0.0f;
  static constexpr float SlideSeconds = 0.4f;

  /// Slides the card in and fills it from the player's licence.
  void Show();
  void Hide();
};

/// The card as a result popup shows it, sliding in over the popup's body.
class DriverLicenseWinUI : public DriverLicenseUI {};
