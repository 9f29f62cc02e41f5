#include "engine/tween/path_mover.hpp"

#include "engine/game_object.hpp"
#include "engine/json_fields.hpp"

namespace engine {

void PathMover::EnsureTween() {
  if ((_built && _tween) || IsDestroyed()) return;
  std::vector<Vec3> points = Waypoints;
  if (StartFromCurrent) {
    const Transform& tr = transform();
    points.insert(points.begin(), Local ? tr.localPosition : tr.position());
  }
  _path = TweenPath(std::move(points), Type, Closed);
  PathOptions options;
  options.Duration = Duration;
  options.Speed = Speed;
  options.Orient = Orient;
  options.LookAhead = LookAhead;
  options.Mode = Mode;
  options.Local = Local;
  _tween = Tween::Path(&gameObject(), _path, options);
  // The mover's callbacks are read when they fire, so they may be set after the tween exists.
  _tween.SetEase(Easing)
      .SetDelay(Delay)
      .SetLoops(Loops, LoopType)
      .SetUnscaled(Unscaled)
      .SetAutoKill(false)
      .SetTarget(this)
      .OnWaypointChange([this](int i) {
        if (WaypointReached) WaypointReached(i);
      })
      .OnComplete([this] {
        if (Completed) Completed();
      });
  if (!AutoPlay) _tween.Pause();
  _built = true;
}

void PathMover::Start() { EnsureTween(); }

void PathMover::OnDestroy() { _tween.Kill(); }

void PathMover::Play() {
  EnsureTween();
  _tween.Play();
}

void PathMover::Pause() {
  EnsureTween();
  _tween.Pause();
}

void PathMover::Rewind() {
  EnsureTween();
  _tween.Rewind();
}

void PathMover::Restart() {
  EnsureTween();
  _tween.Restart();
}

void PathMover::Complete() {
  EnsureTween();
  _tween.Complete();
}

void PathMover::Goto(float seconds, bool andPlay) {
  EnsureTween();
  _tween.Goto(seconds, andPlay);
}

bool PathMover::IsPlaying() const { return _tween.IsPlaying(); }
bool PathMover::IsComplete() const { return _tween.IsComplete(); }

float PathMover::PassDuration() {
  EnsureTween();
  return _tween.Duration(false);
}

const TweenPath& PathMover::Path() {
  EnsureTween();
  return _path;
}

Tween PathMover::GetTween() {
  EnsureTween();
  return _tween;
}

void PathMover::Rebuild() {
  _tween.Kill();
  _built = false;
}

void PathMover::FromJson(const Json& json) {
  JsonFields f(json);
  f.Read("Waypoints", Waypoints);
  if (auto type = f.Text("Type")) {
    if (*type == "Linear")
      Type = PathType::Linear;
    else if (*type == "CatmullRom")
      Type = PathType::CatmullRom;
    else
      f.Fail("Type", "must be \"Linear\" or \"CatmullRom\"");
  }
  f.Read("Closed", Closed);
  f.Read("Duration", Duration);
  f.Read("Speed", Speed);
  f.Read("Easing", Easing);
  f.Read("Delay", Delay);
  f.Read("Loops", Loops);
  if (auto loop = f.Text("LoopType")) {
    if (*loop == "Restart")
      LoopType = engine::LoopType::Restart;
    else if (*loop == "Yoyo")
      LoopType = engine::LoopType::Yoyo;
    else if (*loop == "Incremental")
      LoopType = engine::LoopType::Incremental;
    else
      f.Fail("LoopType", "must be \"Restart\", \"Yoyo\" or \"Incremental\"");
  }
  f.Read("Orient", Orient);
  f.Read("LookAhead", LookAhead);
  if (auto mode = f.Text("Mode")) {
    if (*mode == "Full3D")
      Mode = PathMode::Full3D;
    else if (*mode == "TopDown")
      Mode = PathMode::TopDown;
    else
      f.Fail("Mode", "must be \"Full3D\" or \"TopDown\"");
  }
  f.Read("Local", Local);
  f.Read("StartFromCurrent", StartFromCurrent);
  f.Read("AutoPlay", AutoPlay);
  f.Read("Unscaled", Unscaled);
  f.RejectUnknown();
  _built = false;
}

}  // namespace engine
