#pragma once
#include "game/framework/singleton_game.hpp"

/// Scene singleton that marks a scene offering interstitials; it has no operations.
class AdsInterContent : public Toval::SingletonGame<AdsInterContent> {
public:
  bool WantsUpdate() const override { return false; }
};
