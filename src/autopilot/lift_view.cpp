/*
 * Finds a lift by where its ride ends or by where it stands now. Both searches share one
 * nearest-match loop that passes over platforms whose route stays low, and differ in the distance
 * they hand it. The winner is copied into a snapshot of its state.
 */
#include "autopilot/lift_view.hpp"

#include "engine/engine.hpp"
#include "engine/tween/path_mover.hpp"
#include "game/modes/car_platform.hpp"

#include <cmath>
#include <functional>

namespace autopilot {

namespace {
constexpr float kLiftReach = 30.0f;

Vec2 Ground(const engine::GameObject& o) {
  const engine::Vec3 p = o.transform().position();
  return {p.x, p.z};
}

// Where a lift's ride ends, on the ground plane (the route is in its parent's frame); false for a
// platform that stays on the ground.
bool RideEnd(const CarPlatform& p, Vec2& out) {
  const engine::PathMover* path = p.Path.Get();
  if (!path || path->Waypoints.empty()) return false;
  engine::Vec3 end = path->Waypoints.back();
  // Waypoints are local to the parent, so the end is brought into world space before its height is
  // tested; without a parent it is taken as it is.
  if (const engine::GameObject* parent = p.gameObject().Parent()) end = parent->transform().TransformPoint(end);
  out = {end.x, end.z};
  return end.y > LiftView::kRaised;
}

LiftView::Lift Read(const CarPlatform& p) {
  const engine::Vec3 f = p.transform().forward();
  const engine::PathMover* path = p.Path.Get();
  return {Ground(p.gameObject()), std::atan2(f.x, f.z), path && path->IsComplete(), p.MarkersOn() >= 2};
}

// The lift nearest by `distance` under `reach`.
bool Nearest(const std::function<float(const CarPlatform&, const Vec2&)>& distance, float reach, LiftView::Lift& out) {
  // Starting at the reach makes it an exclusive limit: with a reach of 30, a lift exactly 30 away
  // is not found, and `out` stays untouched.
  float best = reach;
  bool found = false;
  for (const CarPlatform* p : engine::Engine::Get().FindObjectsOfType<CarPlatform>()) {
    Vec2 end;
    if (!RideEnd(*p, end)) continue;
    const float d = distance(*p, end);
    if (d >= best) continue;
    best = d;
    out = Read(*p);
    found = true;
  }
  return found;
}
}  // namespace

bool LiftView::LiftTo(Vec2 to, Lift& out) {
  return Nearest([to](const CarPlatform&, const Vec2& end) { return glm::length(end - to); }, kLiftReach, out);
}

bool LiftView::LiftAt(Vec2 at, float reach, Lift& out) {
  return Nearest([at](const CarPlatform& p, const Vec2&) { return glm::length(Ground(p.gameObject()) - at); }, reach, out);
}

}  // namespace autopilot
