#pragma once
#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "game/framework/component_base.hpp"

/// A burst of coins and confetti flying out from the middle of its node, falling and fading,
/// played when a reward is paid. Its particle graphics are made on the first play and reused.
class RewardBurst : public Toval::ComponentBase {
public:
  /// Number of pieces (a third of them coins).
  int Count = 28;
  /// Canvas units the farthest piece flies.
  float Reach = 420.0f;
  /// Seconds of one burst.
  float Time = 0.9f;

  /// Starts a burst; the confetti leans to gold for a gold reward.
  void Play(bool gold);
  /// Whether a burst is under way.
  bool IsPlaying() const { return _playing; }
  bool WantsUpdate() const override { return false; }

private:
  void MakePieces();
  bool _made = false;
  bool _playing = false;
};
