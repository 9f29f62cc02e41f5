#pragma once
#include <functional>
#include <memory>

#include "engine/math.hpp"
#include "engine/tween/animation_curve.hpp"
#include "engine/tween/easing.hpp"
#include "engine/tween/tween_core.hpp"

namespace engine {

class GameObject;
class Component;
class TweenPath;
struct PathOptions;

/// How a rotation tween to Euler angles turns: the shortest way, or through every degree of the
/// difference (a 2520° target spins seven times).
enum class RotateMode { Fast, FastBeyond360 };

/// Handle to a tween or sequence. Tweens start playing on the next tween step after creation, in
/// scaled game time, with easing kDefaultEase (OutQuad), no delay, one loop, and are killed when
/// they complete. Every call on a handle whose tween has been killed or has ended does nothing.
class Tween {
public:
  /// An empty handle (does nothing).
  Tween() = default;

  // Generic tweens: `getter` reads the start value when the tween starts, `setter` writes each step.
  /// A tween of a float, Vec2, Vec3, Vec4 (colours) or Quat from its current value to `endValue`
  /// over `duration` seconds.
  template <typename T, typename Getter, typename Setter>
  static Tween To(Getter getter, Setter setter, const T& endValue, float duration) {
    return Make(std::function<T()>(std::move(getter)), std::function<void(T)>(std::move(setter)), endValue,
                duration);
  }
  /// A float tween (the base of fades and one-axis moves written as setter lambdas).
  static Tween Float(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                     float duration);
  /// A float running from `from` to `to`, handed to `onValue` each step.
  static Tween Virtual(float from, float to, float duration, std::function<void(float)> onValue);
  /// Calls `callback` after `seconds` (a tween with nothing to animate).
  static Tween DelayedCall(float seconds, std::function<void()> callback);

  // Tweens of a scene object's placement; the object is their target (they die with it).
  /// Moves the world position to `end` (metres).
  static Tween Move(GameObject* object, const Vec3& end, float duration);
  /// Moves the local position (metres, parent space).
  static Tween LocalMove(GameObject* object, const Vec3& end, float duration);
  /// Scales the local scale to `end`.
  static Tween Scale(GameObject* object, const Vec3& end, float duration);
  /// Scales all three axes to `end`.
  static Tween Scale(GameObject* object, float end, float duration);
  /// Turns the world rotation to Euler angles `end` (degrees).
  static Tween Rotate(GameObject* object, const Vec3& end, float duration, RotateMode mode = RotateMode::Fast);
  /// Turns the world rotation to `end` the shortest way.
  static Tween Rotate(GameObject* object, const Quat& end, float duration);
  /// Turns the local rotation to Euler angles `end` (degrees).
  static Tween LocalRotate(GameObject* object, const Vec3& end, float duration,
                           RotateMode mode = RotateMode::Fast);
  /// Turns the local rotation to `end` the shortest way.
  static Tween LocalRotate(GameObject* object, const Quat& end, float duration);
  /// Moves the object along a designed path (see TweenPath); default easing Linear.
  static Tween Path(GameObject* object, const TweenPath& path, const PathOptions& options);

  // Options; each returns the handle for chaining.
  /// Easing with its default overshoot (Back) or amplitude and period (Elastic).
  Tween& SetEase(Ease ease);
  /// Easing with an overshoot (Back) or amplitude (Elastic) and a period (Elastic, seconds of 1).
  Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = 0);
  /// Easing by a curve over its keys' time range (its values are the fraction of the change).
  Tween& SetEase(const AnimationCurve& curve);
  /// Waits that many seconds before starting (once, not per loop).
  Tween& SetDelay(float seconds);
  /// Plays `count` loops (-1: forever) of the given kind.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  /// The end value counts from the start value (end = start + value).
  Tween& SetRelative(bool relative = true);
  /// Runs in real time, unaffected by the time scale (pause menus).
  Tween& SetUnscaled(bool unscaled = true);
  /// Whether the tween is killed when it completes (on by default; off keeps it for Rewind/Restart).
  Tween& SetAutoKill(bool autoKill);
  /// Ties the tween to an object: it is killed, silently, once the object is destroyed.
  Tween& SetTarget(GameObject* target);
  /// Ties the tween to a component: it is killed, silently, once the component is destroyed.
  Tween& SetTarget(Component* target);
  /// Called once, when it first plays after its delay.
  Tween& OnStart(std::function<void()> fn);
  /// Called after every step that plays it.
  Tween& OnUpdate(std::function<void()> fn);
  /// Called at the end of each loop.
  Tween& OnStepComplete(std::function<void()> fn);
  /// Called once, when the last loop ends or Complete() is called.
  Tween& OnComplete(std::function<void()> fn);
  /// Called when the tween is killed (by Kill or auto-kill; not when its target is destroyed).
  Tween& OnKill(std::function<void()> fn);
  /// Path tweens: called with the index of each waypoint the object reaches.
  Tween& OnWaypointChange(std::function<void(int)> fn);

  // Control.
  /// Plays on from where it stands.
  void Play();
  /// Holds it where it stands.
  void Pause();
  /// Pauses a playing tween, plays a paused one.
  void TogglePause();
  /// Kills the tween; with `complete` it first jumps to the end and calls OnComplete.
  void Kill(bool complete = false);
  /// Back to the start (delay included), paused.
  void Rewind(bool includeDelay = true);
  /// Back to the start and playing.
  void Restart(bool includeDelay = true);
  /// Jumps to the end and calls OnComplete (a tween looping forever ends its current loop).
  void Complete();
  /// Jumps to `seconds` of playing time (loops included, delay skipped) without callbacks.
  void Goto(float seconds, bool andPlay = false);

  // State.
  /// The tween exists (not killed, not ended and removed).
  bool IsActive() const;
  /// Alive, not paused and not at its end.
  bool IsPlaying() const;
  /// At its end (still alive only with auto-kill off, or after a Goto there).
  bool IsComplete() const;
  /// Whether its delay (if any) is over and it has begun.
  bool IsStarted() const;
  /// Part of the whole tween played, 0..1 (with `includeLoops` false: of the current loop).
  float ElapsedPercentage(bool includeLoops = true) const;
  /// Seconds played past the delay (with `includeLoops` false: into the current loop).
  float Elapsed(bool includeLoops = true) const;
  /// Seconds of one loop, or of all loops (-1 when looping forever).
  float Duration(bool includeLoops = true) const;
  /// Loops played to their end.
  int CompletedLoops() const;
  /// Same as IsActive.
  explicit operator bool() const { return IsActive(); }
  /// Whether both handles name the same tween.
  bool operator==(const Tween& other) const { return !_core.owner_before(other._core) && !other._core.owner_before(_core); }

protected:
  explicit Tween(const std::shared_ptr<detail::TweenCore>& core) : _core(core) {}
  /// The tween behind the handle if it is alive.
  detail::TweenCore* Live() const;
  /// The same, for control calls: nullptr as well for a tween owned by a sequence.
  detail::TweenCore* Controllable() const;
  std::shared_ptr<detail::TweenCore> Shared() const;

private:
  friend class Sequence;
  friend class TweenManager;
  static Tween Make(std::function<float()> g, std::function<void(float)> s, float end, float duration);
  static Tween Make(std::function<Vec2()> g, std::function<void(Vec2)> s, const Vec2& end, float duration);
  static Tween Make(std::function<Vec3()> g, std::function<void(Vec3)> s, const Vec3& end, float duration);
  static Tween Make(std::function<Vec4()> g, std::function<void(Vec4)> s, const Vec4& end, float duration);
  static Tween Make(std::function<Quat()> g, std::function<void(Quat)> s, const Quat& end, float duration);
  /// Sets one field of a live tween (the callback setters).
  template <typename F>
  Tween& Assign(F detail::TweenCore::*field, F value) {
    if (auto* c = Live()) c->*field = std::move(value);
    return *this;
  }
  /// Hands a new tween to the running engine's manager.
  static Tween Register(std::shared_ptr<detail::TweenCore> core);

  std::weak_ptr<detail::TweenCore> _core;
};

}  // namespace engine
