#pragma once
#include "engine/handle.hpp"
#include "game/framework/singleton_game.hpp"

class VodidLotManager;

/// The loaded city of a Vodid run, on the city object: which level manager runs its fares.
class VodidCity : public Toval::SingletonGame<VodidCity> {
public:
  /// The city's level manager.
  engine::Handle<VodidLotManager> CurrentVodidLevel;

  bool WantsUpdate() const override { return false; }
};
