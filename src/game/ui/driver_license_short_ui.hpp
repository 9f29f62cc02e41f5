#pragma once
#include "engine/handle.hpp"
#include "game/framework/singleton_game.hpp"

namespace engine::ui {
class Text;
}

/// The one-line summary of the player's licence over the License grid: class, gold bonus and
/// number; its button opens the card.
class DriverLicenseShortUI : public Toval::SingletonGame<DriverLicenseShortUI> {
public:
  engine::Handle<engine::ui::Text> TxtLicenseRank, TxtId, TxtGoldPercent;

  /// Fills the summary: the class name, "+N% Gold", the card's number ("_" without a card).
  void Show();
  /// Opens the driver-licence popup.
  void OnClickViewCard();
  bool WantsUpdate() const override { return false; }
};
