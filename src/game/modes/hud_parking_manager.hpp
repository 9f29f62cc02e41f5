#pragma once
#include <string>

#include "engine/handle.hpp"
#include "game/framework/singleton_game.hpp"

namespace engine::ui {
class Text;
}

/// The head-up panel of a Parking level: the bay counter, the shield button with the player's
/// shield count, and the hint arrow of level 4.
class HUDParkingManager : public Toval::SingletonGame<HUDParkingManager> {
public:
  /// The bay counter panel.
  engine::Handle<engine::GameObject> PanelParking;
  /// The shield button.
  engine::Handle<engine::GameObject> ButtonProtected;
  /// Bay counter text ("1/3").
  engine::Handle<engine::ui::Text> TxtParkingLot;
  /// Shield count text.
  engine::Handle<engine::ui::Text> TxtProtectedAmount;
  /// A hint arrow on the screen, shown on Parking level 4 only.
  engine::Handle<engine::GameObject> ArrowSpot;
  /// The level whose HUD shows the hint arrow.
  static constexpr int ArrowSpotLevel = 4;

  /// Level build: counter panel and shield button shown, shield count read, hint arrow on level 4.
  void Init();
  /// Adds `amount` shields to the player's stock (negative spends, never below 0), saves, shows it.
  void UpdateShieldAmount(int amount);
  /// The shield button: starts a shield when the player holds at least one.
  void OnClickProtected();
  /// Shows a bay counter text.
  void SetCounterText(const std::string& text);

  bool WantsUpdate() const override { return false; }
};
