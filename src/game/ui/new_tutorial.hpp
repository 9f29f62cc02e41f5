#pragma once
#include "engine/game_object.hpp"
#include "engine/handle.hpp"
#include "game/framework/singleton_game.hpp"

/// The menu's hints for a new player: a hand on PLAY and a hand on level 1, shown while the
/// player has not passed level 1 and has not yet used the control the hand points at.
class New_Tutorial : public Toval::SingletonGame<New_Tutorial> {
public:
  /// Preference flag: 1 once the hand on PLAY (the way into the Parking levels) has been used.
  static constexpr const char* FirstHandParkingKey = "first_hand_parking";
  /// Preference flag: 1 once the hand on the first level tile has been used.
  static constexpr const char* FirstHandLevelSlotKey = "first_hand_level_slot";

  /// The hand pointing at PLAY.
  engine::Handle<engine::GameObject> HandPlay;
  /// The hand pointing at the first level tile.
  engine::Handle<engine::GameObject> HandLevel1;

  /// Shows the hands on level 1 and hides them beyond it, or once they were used.
  void Start() override;
  /// The Parking levels were opened: the hand on PLAY is hidden for good.
  void DismissHandPlay();
  /// A level was picked: the hand on the level tile is hidden for good.
  void DismissHandLevel1();
  bool WantsUpdate() const override { return false; }
};
