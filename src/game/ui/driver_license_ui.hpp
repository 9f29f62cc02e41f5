#pragma once
#include "engine/handle.hpp"
#include "game/data/rank_config.hpp"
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

protected:
  /// Shows `Panel` above the popup and slides it down to `RestY`.
  void SlideIn();
};

/// The card as a result popup shows it, sliding in over the popup's body.
class DriverLicenseWinUI : public DriverLicenseUI {};

/// Another driver's card, filled from a leaderboard entry, sliding in like the player's own.
class DriverLicenseRankUI : public DriverLicenseUI {
public:
  /// Slides the card in and fills it from `c`; an entry without a card shows a blank card with its name.
  void Show(const RankConfig& c);
};
