#pragma once
#include "engine/routine.hpp"
#include "game/framework/component_base.hpp"

/// A pointing-hand hint that shows for a moment: each time it is enabled it hides itself again
/// ShowSeconds later, so a hint seen once does not sit over the screen.
class HandTouchTutorialUI : public Toval::ComponentBase {
public:
  /// How long the hand stays after it is enabled.
  static constexpr float ShowSeconds = 2.0f;

  /// Starts the hand's time over.
  void OnEnable() override;
  bool WantsUpdate() const override { return false; }

private:
  engine::Routine HideLater();
};
