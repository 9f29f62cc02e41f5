#pragma once
#include "engine/handle.hpp"
#include "game/framework/singleton_game.hpp"

namespace engine::ui {
class Text;
}
class PopupBase;
class DriverLicenseRankUI;
struct RankConfig;

/// The popup around another driver's licence card, opened from a leaderboard row.
class PopupDriverLicenseRank : public Toval::SingletonGame<PopupDriverLicenseRank> {
public:
  engine::Handle<::PopupBase> PopupBase;
  engine::Handle<DriverLicenseRankUI> DriverLicense;
  /// The popup's title: the driver's name over the card.
  engine::Handle<engine::ui::Text> TxtTitle;

  /// Opens the popup on the card of entry `c`, titled with the driver's name.
  void Show(const RankConfig& c);
  void Hide();
  bool WantsUpdate() const override { return false; }

  /// Builds "PopupDriverLicenseRank" under `canvas`.
  static PopupDriverLicenseRank& Create(engine::GameObject* canvas);
};
