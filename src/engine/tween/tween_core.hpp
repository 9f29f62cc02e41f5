#pragma once
// The machinery behind a Tween handle; used by the tween kinds, sequences and the manager only.
#include <functional>
#include <memory>

#include "engine/game_time.hpp"
#include "engine/tween/animation_curve.hpp"
#include "engine/tween/easing.hpp"

namespace engine {

class GameObject;
class Component;

/// How a looping tween begins its next loop: from the start again, backwards, or from where the
/// last loop ended (adding the change once more).
enum class LoopType { Restart, Yoyo, Incremental };

namespace detail {

/// How a tween reaches a position: by playing (callbacks fire), by beginning a new loop, or by a jump.
enum class ApplyMode { Playback, LoopStart, Jump };

/// One tween or sequence: its settings, its callbacks and where it stands. Times are in game ticks.
class TweenCore {
public:
  virtual ~TweenCore() = default;

  Ticks Duration = 0;  ///< one loop
  Ticks Delay = 0;
  int Loops = 1;  ///< -1: forever
  LoopType Loop = LoopType::Restart;
  Ease EaseType = kDefaultEase;
  EaseParams EaseShape;
  std::shared_ptr<const AnimationCurve> Curve;
  bool Relative = false;
  bool AutoKill = true;
  bool Unscaled = false;

  std::function<void()> OnStart, OnUpdate, OnStepComplete, OnComplete, OnKill;
  std::function<void(int)> OnWaypointChange;

  const void* TargetKey = nullptr;
  std::weak_ptr<GameObject> TargetObject;
  std::weak_ptr<Component> TargetComponent;
  bool HasTarget = false;

  bool Playing = true;
  bool Started = false;    ///< start values captured
  bool StartFired = false; ///< OnStart called
  bool Completed = false;
  bool Killed = false;
  bool Nested = false;  ///< owned by a sequence
  Ticks DelayElapsed = 0;
  Ticks Position = 0;  ///< playing time past the delay, over all loops

  /// Whether a target was set and has been destroyed since.
  bool TargetGone() const;
  /// Length of all loops, -1 when looping forever.
  Ticks FullDuration() const;
  int CompletedLoops() const;
  /// Fraction of the change at progress t (0..1) under the easing or curve.
  float EasedFraction(double t) const;

  /// Plays on by `dt`, the delay first.
  void Advance(Ticks dt);
  /// Moves to a playing time; playback fires the callbacks that playing there would.
  void MoveTo(Ticks position, bool playback);
  /// Places a sequence's item: `u` is the time since its slot began (its own delay included).
  void PlaceInSequence(Ticks u, bool playback);
  /// Jumps to the end, calls OnComplete once and kills it when auto-kill is on.
  void CompleteNow();
  void KillNow(bool fireOnKill);
  /// Back to the start, paused.
  void RewindNow(bool includeDelay);
  /// Jumps to a playing time without callbacks.
  void GotoNow(Ticks position, bool andPlay);
  void EnsureStarted();

protected:
  /// Captures start values when the tween first starts.
  virtual void Startup() {}
  /// Shows the state at `local` ticks into loop `loop` (already turned round on yoyo loops).
  virtual void Apply(Ticks local, int loop, ApplyMode mode) = 0;
  /// Kills what the tween owns besides itself (a sequence's items).
  virtual void OnKilled() {}

  void ApplyAt(Ticks position, ApplyMode mode);
  Ticks LocalFor(Ticks local, Ticks loop) const;
};

/// Calls a callback through a copy, so a callback may replace or drop itself.
inline void Invoke(const std::function<void()>& fn) {
  if (fn) {
    auto copy = fn;
    copy();
  }
}

}  // namespace detail
}  // namespace engine
