#pragma once
#include "engine/handle.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/framework/singleton_game.hpp"

/// The shield count-down of the parking levels: while its ring shows, obstacles cost nothing.
class HudShieldUI : public Toval::SingletonGame<HudShieldUI> {
public:
  /// The count-down ring; shown while a shield runs.
  engine::Handle<engine::GameObject> CircleTime;
  /// Seconds left, as text.
  engine::Handle<engine::ui::Text> TxtTime;

  /// Starts a 15 s shield, taking one from the stock; nothing while one runs.
  void UseShield();
  bool IsActiveShield() const;
  /// Seconds left.
  int TimeLeft() const { return _time; }

  bool WantsUpdate() const override { return false; }

private:
  engine::Routine CountDown();
  int _time = 0;
};
