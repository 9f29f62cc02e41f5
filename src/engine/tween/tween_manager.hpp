#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/engine.hpp"
#include "engine/tween/tween_core.hpp"

namespace engine {

/// Runs every tween of one engine, once a frame in the routine phase (after timed routines).
/// Game-time tweens advance by the frame's scaled game time, unscaled ones by its real time.
class TweenManager {
public:
  static constexpr FramePhase kTickPhase = FramePhase::Routines;

  /// Use Install or Get; the engine's frame hook owns the manager.
  explicit TweenManager(Engine& engine);
  /// Drops the tweens without calling them (the engine is going away).
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  /// Installs the manager for `engine` (once; later calls return it).
  static TweenManager& Install(Engine& engine);
  /// The running engine's manager, installed on first use.
  static TweenManager& Get();
  /// The engine it belongs to.
  Engine& OwnerEngine() const { return _engine; }

  /// Kills every tween whose target is `target`; returns how many.
  int Kill(const GameObject* target, bool complete = false);
  /// The same for a component target.
  int Kill(const Component* target, bool complete = false);
  /// Kills every tween (completing each first when asked).
  void KillAll(bool complete = false);
  /// Pauses or plays every tween whose target is `target`; returns how many.
  int Pause(const void* target);
  int Play(const void* target);
  /// Tweens and sequences alive at the top level (not counting the items inside sequences).
  std::size_t ActiveCount() const;
  /// Those of them playing (not paused, not complete).
  std::size_t PlayingCount() const;

  /// Adds a new tween (the factories call it).
  void Add(std::shared_ptr<detail::TweenCore> core);
  /// One tween step (the frame hook calls it).
  void Tick();

private:
  int KillTarget(const void* target, bool complete);
  int ForTarget(const void* target, const std::function<void(detail::TweenCore&)>& fn);
  void Sweep();

  Engine& _engine;
  std::vector<std::shared_ptr<detail::TweenCore>> _tweens;
  std::vector<std::shared_ptr<detail::TweenCore>> _added;  // created during a step; join after it
  Ticks _lastRealTicks = -1;  // real time at the last step; -1 before the first
  bool _ticking = false;
};

}  // namespace engine
