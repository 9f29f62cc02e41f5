#pragma once
#include <vector>

#include "engine/game_object.hpp"
#include "engine/handle.hpp"
#include "engine/tween/animation_curve.hpp"
#include "game/framework/singleton_game.hpp"
#include "game/ui/driver_license_card.hpp"
#include "game/ui/driver_license_short_ui.hpp"
#include "game/ui/level_slot.hpp"

namespace engine::ui {
class ScrollRect;
class Text;
}  // namespace engine::ui

/// The License test screen: the level grid once the player holds a driver licence and has reached
/// the required Parking level; otherwise the requirement and the way to create a licence. With a
/// licence, its summary stands over the grid, and its card under a requirement still to meet. The
/// create and view buttons show only while the driver-licence popup is installed.
class LicenseModeUI : public Toval::SingletonGame<LicenseModeUI> {
public:
  engine::Handle<engine::GameObject> Panel;
  engine::Handle<engine::GameObject> ButtonCreate;
  engine::Handle<engine::GameObject> ButtonView;
  engine::Handle<engine::ui::ScrollRect> Scroll;
  engine::Handle<engine::GameObject> PanelRequire;
  engine::Handle<engine::ui::Text> TxtRequire;
  /// The player's card, shown under the requirement while the grid is locked (optional).
  engine::Handle<DriverLicenseLevel> Card;
  /// The licence's summary over the grid (optional).
  engine::Handle<DriverLicenseShortUI> ShortCard;
  /// The License tab's highlight.
  engine::Handle<engine::GameObject> Active;
  engine::AnimationCurve Curve;
  /// The tiles, tile i for level i + 1.
  std::vector<engine::Handle<LicenseLevelSlot>> Slots;

  /// Shows the grid or the requirement, then slides the screen in.
  void Show();
  void Hide();
  /// Opens the driver-licence popup to create a licence.
  void OnClickCreate();
  /// Opens the driver-licence popup to view the licence.
  void OnClickView();
  bool WantsUpdate() const override { return false; }
};
