#include "autopilot/moving_obstacles.hpp"

#include "autopilot/geometry2d.hpp"
#include "engine/engine.hpp"
#include "engine/tween/path_mover.hpp"
#include "game/modes/level_shape.hpp"
#include "game/modes/car_ai.hpp"
#include "game/modes/car_enemy.hpp"
#include "game/modes/car_npc.hpp"
#include "game/modes/human_ai.hpp"
#include "game/vehicle/car_spec.hpp"
#include "physics/vehicle_controller.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace autopilot {

namespace {

/// Room kept round a pedestrian, metres (its body is a 0.25 m capsule; arms swing).
constexpr float kPersonHalf = 0.45f;
/// Room kept round a traffic car, metres on each side.
constexpr float kCarMargin = 0.3f;
/// How far past its target a braking traffic car may run, metres.
constexpr float kOverrun = 0.8f;

Vec2 Flat(const engine::Vec3& v) { return {v.x, v.z}; }

/// The box covering a car of these dimensions whose head runs from `fromHead` to `toHead`, along `forward`.
OrientedBox Lane(Vec2 fromHead, Vec2 toHead, Vec2 forward, const CarSpec& dims, float overrun) {
  const Vec2 rear = fromHead - forward * dims.Length;
  const Vec2 front = toHead + forward * overrun;
  OrientedBox box;
  box.Center = 0.5f * (rear + front);
  box.HalfExtents = {0.5f * dims.Width + kCarMargin, 0.5f * glm::length(front - rear) + kCarMargin};
  box.Yaw = std::atan2(forward.x, forward.y);
  return box;
}

/// A car that drove off from `from` standing with its head at `at`, facing the way it came.
OrientedBox LastStand(Vec2 from, Vec2 at, const CarSpec& dims) {
  const Vec2 d = at - from;
  const Vec2 forward = glm::length(d) > 1e-4f ? glm::normalize(d) : Vec2(0.0f, 1.0f);
  return Lane(at, at, forward, dims, kOverrun);
}

CarSpec CatalogueCarOf(const engine::Json& fields) {
  const int id = fields.contains("CarModel") ? fields.at("CarModel").get<int>() : 0;
  const CarSpec* dims = CarSpecs::Get(id);
  return dims ? *dims : CarSpec{};
}

std::array<Vec2, 4> Corners(const OrientedBox& b) {
  const Vec2 f = HeadingVector(b.Yaw) * b.HalfExtents.y, s = SideVector(b.Yaw) * b.HalfExtents.x;
  return {b.Center + f + s, b.Center + f - s, b.Center - f - s, b.Center - f + s};
}

/// The box square to the axes that covers both boxes.
OrientedBox Covering(const OrientedBox& a, const OrientedBox& b) {
  Vec2 lo(1e9f), hi(-1e9f);
  for (const OrientedBox& box : {a, b})
    for (const Vec2& c : Corners(box)) lo = glm::min(lo, c), hi = glm::max(hi, c);
  return {0.5f * (lo + hi), 0.5f * (hi - lo), 0.0f};
}

/// Where a traffic car's trip takes it, from where its head starts (the car facing `forward`) to
/// `target`, forwards or backing out, and, for a car that drives off, on to where it stops: its
/// lane to the target and, covering the turn, everything between there and its last stand.
OrientedBox TripBox(Vec2 startHead, Vec2 target, Vec2 forward, bool reverse, const std::optional<Vec2>& driveOff,
                    const CarSpec& dims) {
  const OrientedBox lane = reverse ? Lane(target - forward * kOverrun, startHead, forward, dims, 0.0f)
                                   : Lane(startHead, target, HeadingVector(std::atan2(target.x - startHead.x, target.y - startHead.y)),
                                          dims, kOverrun);
  if (!driveOff) return lane;
  return Covering(lane, LastStand(target, *driveOff, dims));
}

}  // namespace

void MovingObstaclePredictor::Refresh() {
  _paths.clear();
  _lanes.clear();
  auto track = [this](engine::PathMover* mover, Vec2 half, bool oriented) {
    if (!mover || !mover->gameObject().activeInHierarchy()) return;
    PathTrack t;
    t.Now = Flat(mover->transform().position());
    t.Half = half;
    t.Oriented = oriented;
    const engine::GameObject* parent = mover->gameObject().Parent();
    for (const engine::Vec3& p : mover->Path().Waypoints())
      t.Points.push_back(mover->Local && parent ? parent->transform().TransformPoint(p) : p);
    engine::Tween tween = mover->GetTween();
    t.Playing = mover->IsPlaying();
    t.Elapsed = tween.Elapsed(true);
    t.Pass = std::max(1e-3f, mover->PassDuration());
    t.Loops = mover->Loops;
    t.Yoyo = mover->LoopType == engine::LoopType::Yoyo;
    _paths.push_back(std::move(t));
  };
  engine::Engine& e = engine::Engine::Get();
  for (HumanAI* h : e.FindObjectsOfType<HumanAI>())
    if (!h->IsDead()) track(h->Path(), Vec2(kPersonHalf), false);
  for (CarAI* c : e.FindObjectsOfType<CarAI>()) {
    // A car on a path turns along it: the square covering any heading.
    const auto* info = c->gameObject().GetComponent<LevelObjectInfo>();
    const CarSpec dims = info ? CatalogueCarOf(info->Data.Fields) : CarSpec{};
    track(c->Path(), Vec2(0.5f * dims.Length + kCarMargin), false);
  }
  // An enemy car drives nose first along the legs of its route.
  for (CarEnemy* enemy : e.FindObjectsOfType<CarEnemy>())
    track(enemy->Path.Get(), Vec2(0.5f * kEnemyWidth, 0.5f * kEnemyLength) + kCarMargin, true);
  for (CarNPC* npc : e.FindObjectsOfType<CarNPC>()) {
    if (npc->Type == CarEnum::CarNPCLoopType::Yoyo) continue;
    const engine::GameObject* parent = npc->gameObject().Parent();
    const auto* info = parent ? parent->GetComponent<LevelObjectInfo>() : nullptr;
    const CarSpec dims = info ? CatalogueCarOf(info->Data.Fields) : CarSpec{};
    const Vec2 forward = HeadingVector(npc->transform().eulerAngles().y * engine::kDeg2Rad);
    const auto* vc = npc->gameObject().GetComponent<physics::VehicleController>();
    const bool standing = !vc || std::fabs(vc->SpeedMs()) < 0.05f;
    const bool stoppedForGood = npc->IsHit() || (npc->IsFinished() && standing);
    const Vec2 head = Flat(npc->Head ? npc->Head.Get()->transform().position() : npc->transform().position());
    if (stoppedForGood) {
      _lanes.push_back(Lane(head, head, forward, dims, 0.0f));
      continue;
    }
    // The heading it had when the level started: its lane runs along it.
    const Vec2 startForward = HeadingVector(npc->StartYawDegrees() * engine::kDeg2Rad);
    const std::optional<Vec2> driveOff = npc->DriveOff ? std::optional<Vec2>(Flat(*npc->DriveOff)) : std::nullopt;
    _lanes.push_back(TripBox(Flat(npc->StartHead()), Flat(npc->Target), startForward, npc->Reverse, driveOff, dims));
  }
}

Vec2 MovingObstaclePredictor::PointAt(const PathTrack& t, float seconds, Vec2* leg) {
  if (leg && t.Points.size() >= 2) *leg = Flat(t.Points[1]) - Flat(t.Points[0]);
  if (!t.Playing || t.Points.size() < 2) return t.Now;
  float e = t.Elapsed + seconds;
  int loop = static_cast<int>(std::floor(e / t.Pass));
  if (t.Loops > 0 && loop >= t.Loops) {
    loop = t.Loops - 1;
    e = t.Loops * t.Pass;
  }
  float local = std::clamp(e - loop * t.Pass, 0.0f, t.Pass);
  if (t.Yoyo && loop % 2 == 1) local = t.Pass - local;
  // Designed paths run at constant speed: the fraction of time is the fraction of length.
  float length = 0.0f;
  for (std::size_t i = 1; i < t.Points.size(); ++i) length += glm::length(Flat(t.Points[i]) - Flat(t.Points[i - 1]));
  float want = local / t.Pass * length;
  for (std::size_t i = 1; i < t.Points.size(); ++i) {
    const Vec2 a = Flat(t.Points[i - 1]), b = Flat(t.Points[i]);
    const float seg = glm::length(b - a);
    if (leg) *leg = b - a;
    if (want <= seg || i + 1 == t.Points.size()) return seg > 1e-6f ? a + (b - a) * std::min(1.0f, want / seg) : b;
    want -= seg;
  }
  return t.Now;
}

OrientedBox MovingObstaclePredictor::BoxAt(const PathTrack& t, float seconds) {
  Vec2 leg{0.0f, 1.0f};
  const Vec2 at = PointAt(t, seconds, t.Oriented ? &leg : nullptr);
  const float yaw = t.Oriented && glm::length(leg) > 1e-6f ? std::atan2(leg.x, leg.y) : 0.0f;
  return {at, t.Half, yaw};
}

std::vector<OrientedBox> MovingObstaclePredictor::At(float seconds) const {
  std::vector<OrientedBox> out = _lanes;
  for (const PathTrack& t : _paths) out.push_back(BoxAt(t, seconds));
  return out;
}

bool MovingObstaclePredictor::Meets(const std::function<OrientedBox(float)>& at, float horizon, float step) const {
  auto overlap = [](const OrientedBox& a, const OrientedBox& b) {
    const auto ca = Corners(a), cb = Corners(b);
    return ConvexPolygonsOverlap(ca, cb);
  };
  for (float s = 0.0f; s <= horizon + 1e-4f; s += step) {
    const OrientedBox box = at(s);
    for (const OrientedBox& lane : _lanes)
      if (overlap(box, lane)) return true;
    for (const PathTrack& t : _paths)
      if (overlap(box, BoxAt(t, s))) return true;
  }
  return false;
}

std::vector<OrientedBox> TrafficFootprints(const LevelDefinition& level) {
  std::vector<OrientedBox> out;
  for (const LevelObject& o : level.Objects) {
    if (o.Type != "CarNPC") continue;
    const CarSpec dims = CatalogueCarOf(o.Fields);
    const float yaw = o.Rotation.y * engine::kDeg2Rad;
    const Vec2 forward = HeadingVector(yaw);
    const Vec2 head = Vec2(o.Position.x, o.Position.z) + forward * (0.5f * dims.Length);
    const auto& t = o.Fields.at("Target");
    const Vec2 target{t[0].get<float>(), t[2].get<float>()};
    if (o.Fields.at("LoopType") == "Yoyo") {
      out.push_back(Lane(head, target, forward, dims, kOverrun));
      continue;
    }
    out.push_back(Lane(head, head, forward, dims, 0.0f));
    if (o.Fields.contains("DriveOff")) {
      // It only passes its target; it stops for good where it drives off to.
      const auto& d = o.Fields.at("DriveOff");
      out.push_back(LastStand(target, {d[0].get<float>(), d[2].get<float>()}, dims));
    } else {
      out.push_back(Lane(target, target, forward, dims, kOverrun));
    }
  }
  return out;
}

}  // namespace autopilot
