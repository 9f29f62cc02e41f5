#pragma once
#include "game/framework/singleton_game.hpp"

/// Timed slow motion (the speed pads of Bonus levels).
class TimeHandle : public Toval::SingletonGame<TimeHandle> {
public:
  /// After `timeBegin` s (at once when 0), sets the time scale to `scale`; `timeResume` s of game
  /// time later it is 1 again.
  void SlowMotion(float scale, float timeResume, float timeBegin);
  bool WantsUpdate() const override { return false; }

private:
  engine::Routine Begin(float scale, float timeResume, float timeBegin);
  engine::Routine Resume(float timeResume);
};
