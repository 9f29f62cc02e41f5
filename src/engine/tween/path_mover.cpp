/*
 * Moves a game object along waypoints by turning the component's settings into a single tween. The
 * tween is built on first need: Start and the control methods go through EnsureTween, so a call
 * made before Start works as well. Settings are read once, at build time, and later edits take
 * effect only after Rebuild; the two callbacks are looked up when they fire.
 */
#include "engine/tween/path_mover.hpp"

#include "engine/game_object.hpp"
#include "engine/json_fields.hpp"

namespace engine {

void PathMover::EnsureTween() {
  // Does nothing while a built tween is still valid, and builds none for a destroyed mover.
  if ((_built && _tween) || IsDestroyed()) return;
  std::vector<Vec3> points = Waypoints;
  // The current position is taken at build time, in the same space as the waypoints. It goes into
  // the copy, so repeated builds do not lengthen Waypoints.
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
  // Pausing happens inside the build, so a Play call that triggers the build still starts the
  // motion afterwards.
  if (!AutoPlay) _tween.Pause();
  _built = true;
}

void PathMover::Start() { EnsureTween(); }

// The tween's callbacks capture this mover, so the tween must not outlive it.
void PathMover::OnDestroy() { _tween.Kill(); }

Tween& PathMover::Built() {
  EnsureTween();
  return _tween;
}

void PathMover::Play() { Built().Play(); }
void PathMover::Pause() { Built().Pause(); }
void PathMover::Rewind() { Built().Rewind(); }
void PathMover::Restart() { Built().Restart(); }
void PathMover::Complete() { Built().Complete(); }
void PathMover::Goto(float seconds, bool andPlay) { Built().Goto(seconds, andPlay); }

// The two queries are const and do not build the tween, unlike the controls above.
bool PathMover::IsPlaying() const { return _tween.IsPlaying(); }
bool PathMover::IsComplete() const { return _tween.IsComplete(); }

float PathMover::PassDuration() { return Built().Duration(false); }

const TweenPath& PathMover::Path() {
  EnsureTween();
  return _path;
}

Tween PathMover::GetTween() { return Built(); }

// Only drops the tween; the next control call, or a Path or PassDuration query, builds the new one
// from the fields as they are then.
void PathMover::Rebuild() {
  _tween.Kill();
  _built = false;
}

void PathMover::FromJson(const Json& json) {
  JsonFields f(json);
  f.Read("Waypoints", Waypoints);
  f.ReadChoice("Type", Type, {{"Linear", PathType::Linear}, {"CatmullRom", PathType::CatmullRom}});
  f.Read("Closed", Closed);
  f.Read("Duration", Duration);
  f.Read("Speed", Speed);
  f.Read("Easing", Easing);
  f.Read("Delay", Delay);
  f.Read("Loops", Loops);
  f.ReadChoice("LoopType", LoopType,
               {{"Restart", engine::LoopType::Restart},
                {"Yoyo", engine::LoopType::Yoyo},
                {"Incremental", engine::LoopType::Incremental}});
  f.Read("Orient", Orient);
  f.Read("LookAhead", LookAhead);
  f.ReadChoice("Mode", Mode, {{"Full3D", PathMode::Full3D}, {"TopDown", PathMode::TopDown}});
  f.Read("Local", Local);
  f.Read("StartFromCurrent", StartFromCurrent);
  f.Read("AutoPlay", AutoPlay);
  f.Read("Unscaled", Unscaled);
  f.RejectUnknown();
  // Makes the next EnsureTween build from the values just read.
  _built = false;
}

}  // namespace engine
