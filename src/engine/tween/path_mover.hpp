#pragma once
#include <functional>
#include <vector>

#include "engine/automation.hpp"
#include "engine/component.hpp"
#include "engine/tween/tween.hpp"
#include "engine/tween/tween_path.hpp"

namespace engine {

/// Moves its object along a designed path (enemy cars, platforms, barriers, pedestrians). The
/// tween is built from the fields on first use (Start, or the first control call) and is kept
/// after it ends, so Rewind and Restart work at any time; it dies with the component.
class PathMover : public Component {
public:
  /// Waypoints in metres (world space, or the parent's space when Local).
  std::vector<Vec3> Waypoints;
  PathType Type = PathType::Linear;
  bool Closed = false;
  /// Seconds for one pass (ignored when Speed > 0).
  float Duration = 4.0f;
  /// Metres per second along the path; when > 0 it sets the duration.
  float Speed = 0.0f;
  /// Linear by default: designed routes run at constant speed.
  engine::Ease Easing = engine::Ease::Linear;
  /// Seconds before the first pass starts.
  float Delay = 0.0f;
  /// Passes to play; -1 forever.
  int Loops = 1;
  engine::LoopType LoopType = engine::LoopType::Restart;
  bool Orient = false;
  /// Look-ahead when orienting, fraction of the length.
  float LookAhead = 0.01f;
  PathMode Mode = PathMode::Full3D;
  bool Local = false;
  /// Puts the object's position at the start as waypoint 0.
  bool StartFromCurrent = false;
  /// Plays as soon as the component starts; otherwise it waits for Play.
  bool AutoPlay = true;
  /// Runs in real time, unaffected by the time scale.
  bool Unscaled = false;
  /// Called with the index of each waypoint reached.
  std::function<void(int)> WaypointReached;
  /// Called when the last pass ends.
  std::function<void()> Completed;

  /// Fills the fields from data (the component factory's "PathMover"); throws std::invalid_argument.
  void FromJson(const Json& json);

  /// Plays the path on.
  void Play();
  /// Holds the object where it is.
  void Pause();
  /// Back to the start, paused.
  void Rewind();
  /// Back to the start and playing.
  void Restart();
  /// Jumps to the end of the last pass.
  void Complete();
  /// Jumps to `seconds` of playing time without callbacks.
  void Goto(float seconds, bool andPlay = false);
  /// Whether it is moving.
  bool IsPlaying() const;
  /// Whether the last pass has ended.
  bool IsComplete() const;
  /// Seconds of one pass.
  float PassDuration();
  /// The path as it runs (waypoint 0 is the start position when StartFromCurrent).
  const TweenPath& Path();
  /// The tween moving the object (built on first use).
  Tween GetTween();
  /// Drops the tween so the next use builds it again from the fields.
  void Rebuild();

  /// Builds the tween (playing when AutoPlay).
  void Start() override;
  /// Kills the tween.
  void OnDestroy() override;
  /// The tween manager moves it; it needs no Update.
  bool WantsUpdate() const override { return false; }

private:
  void EnsureTween();
  /// The tween, built first if need be.
  Tween& Built();
  Tween _tween;
  TweenPath _path;
  bool _built = false;
};

}  // namespace engine
