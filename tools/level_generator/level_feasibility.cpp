/*
 * Works on the ground plane alone: obstacles, pads, water and bays are reduced to turned
 * rectangles, and heights are not read. The constructor sorts the level's contents into those
 * rectangles once, and the other methods only read them. Check tests the bays, then the start
 * pose, then hands the route to Sweep, which steps through each move with Advance, asks Clear
 * about each pose, and asks ParkedIn at each P. Poses are held at the rear axle, so Body must turn
 * one into the car's rectangle before it is compared with anything. Problems come back as text,
 * with an empty string for success.
 */
#include "level_generator/level_feasibility.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
constexpr double kDeg = 3.14159265358979323846 / 180.0;

std::string Fmt(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

// Corners of a rectangle, in order around it.
void Corners(const Rect2& r, double out[4][2]) {
  const double c = std::cos(r.Yaw * kDeg), s = std::sin(r.Yaw * kDeg);
  // Local x maps to (cos, -sin), local z to (sin, cos): the engine's yaw about y.
  const double sx[4] = {-1, 1, 1, -1}, sz[4] = {-1, -1, 1, 1};
  for (int i = 0; i < 4; ++i) {
    const double lx = sx[i] * r.HalfX, lz = sz[i] * r.HalfZ;
    out[i][0] = r.X + lx * c + lz * s;
    out[i][1] = r.Z - lx * s + lz * c;
  }
}

// A point in a rectangle's own frame.
void ToLocal(const Rect2& r, double x, double z, double& lx, double& lz) {
  // Projects the offset from the centre onto the rectangle's own axes, which undoes the turn made
  // in Corners. With yaw 90, a point 3 m towards +x of the centre becomes lx 0, lz 3.
  const double c = std::cos(r.Yaw * kDeg), s = std::sin(r.Yaw * kDeg);
  const double dx = x - r.X, dz = z - r.Z;
  lx = dx * c - dz * s;
  lz = dx * s + dz * c;
}

// A positive inset shrinks the rectangle on all four sides; a point exactly on the resulting edge
// counts as inside.
bool Inside(const Rect2& r, double x, double z, double inset) {
  double lx, lz;
  ToLocal(r, x, z, lx, lz);
  return std::fabs(lx) <= r.HalfX - inset && std::fabs(lz) <= r.HalfZ - inset;
}

Rect2 BayRect(const LevelBay& b) { return {b.Position.x, b.Position.z, b.Width / 2.0, b.Length / 2.0, b.Yaw}; }
}  // namespace

// Keeps its own copy of the level, so later edits to the caller's definition are not seen. Each
// name list is filled in step with its rectangle list, because Sweep uses one index for both.
LevelFeasibility::LevelFeasibility(const LevelDefinition& level, DesignCar car) : _level(level), _car(car) {
  for (std::size_t i = 0; i < level.Obstacles.size(); ++i) {
    const LevelObstacle& o = level.Obstacles[i];
    // Ramps and decks are driven on; what keeps the car on them is the barriers around them.
    if (o.Tag == "Untagged") continue;
    _solids.push_back({o.Position.x, o.Position.z, o.Size.x / 2.0, o.Size.z / 2.0, o.Yaw});
    _solidNames.push_back("Obstacles[" + std::to_string(i) + "] (" + ObstacleKindName(o.Kind) + ")");
  }
  for (std::size_t i = 0; i < level.Objects.size(); ++i) {
    const LevelObject& o = level.Objects[i];
    if (o.Type != "DeathPoint" && o.Type != "PlatformSpeed") continue;
    const auto& size = o.Fields.at("Size");
    const Rect2 r{o.Position.x, o.Position.z, size[0].get<double>() / 2.0, size[2].get<double>() / 2.0, o.Rotation.y};
    if (o.Type == "PlatformSpeed") {
      _speedPads.push_back(r);
    } else {
      _deathZones.push_back(r);
      _deathZoneNames.push_back("Objects[" + std::to_string(i) + "] (DeathPoint)");
    }
  }
}

int LevelFeasibility::DeathZoneUnder(const CarPose& pose) const {
  const Rect2 body = Body(pose);
  const auto thrownAcross = [&](const Rect2& pad) {
    // The remainder compares headings across the wrap: 359.8 and 0.1 degrees differ by 0.3 and
    // pass.
    if (std::fabs(std::remainder(pose.Yaw - pad.Yaw, 360.0)) > 0.5) return false;
    double lx, lz;
    ToLocal(pad, body.X, body.Z, lx, lz);
    // The body's centre must be past the pad's centre, and its full width must fit within the
    // pad's. On a 3.6 m wide pad, a 2 m wide car may be at most 0.8 m off the middle.
    return lz > 0.0 && std::fabs(lx) + body.HalfX <= pad.HalfX + 1e-6;
  };
  for (std::size_t z = 0; z < _deathZones.size(); ++z)
    if (Overlap(body, _deathZones[z]) && std::none_of(_speedPads.begin(), _speedPads.end(), thrownAcross))
      return static_cast<int>(z);
  return -1;
}

bool LevelFeasibility::Overlap(const Rect2& a, const Rect2& b, double grow) {
  // Circles round both rectangles give a cheap rejection before the axis tests.
  const double ra = std::hypot(a.HalfX + grow, a.HalfZ + grow), rb = std::hypot(b.HalfX, b.HalfZ);
  const double dx = b.X - a.X, dz = b.Z - a.Z;
  if (dx * dx + dz * dz > (ra + rb) * (ra + rb)) return false;
  const double axes[4][2] = {{std::cos(a.Yaw * kDeg), -std::sin(a.Yaw * kDeg)},
                             {std::sin(a.Yaw * kDeg), std::cos(a.Yaw * kDeg)},
                             {std::cos(b.Yaw * kDeg), -std::sin(b.Yaw * kDeg)},
                             {std::sin(b.Yaw * kDeg), std::cos(b.Yaw * kDeg)}};
  // Separating axis test: two rectangles are apart exactly when their shadows on one of the four
  // edge directions do not meet. Shadows that just touch count as an overlap.
  for (const auto& n : axes) {
    const double dist = std::fabs(dx * n[0] + dz * n[1]);
    const double pa = (a.HalfX + grow) * std::fabs(axes[0][0] * n[0] + axes[0][1] * n[1]) +
                      (a.HalfZ + grow) * std::fabs(axes[1][0] * n[0] + axes[1][1] * n[1]);
    const double pb = b.HalfX * std::fabs(axes[2][0] * n[0] + axes[2][1] * n[1]) +
                      b.HalfZ * std::fabs(axes[3][0] * n[0] + axes[3][1] * n[1]);
    if (dist > pa + pb) return false;
  }
  return true;
}

// The centre lies RearAxle ahead of the pose. For the default car at the origin with yaw 0, it is
// at z 1.75, and the body runs from z -0.9 to 4.4.
Rect2 LevelFeasibility::Body(const CarPose& p) const {
  const double yaw = p.Yaw * kDeg;
  return {p.X + std::sin(yaw) * _car.RearAxle, p.Z + std::cos(yaw) * _car.RearAxle, _car.Width / 2.0,
          _car.Length / 2.0, p.Yaw};
}

bool LevelFeasibility::Clear(const CarPose& pose, double clearance) const {
  const Rect2 body = Body(pose);
  for (const Rect2& s : _solids)
    if (Overlap(body, s, clearance)) return false;
  // Only obstacles get the clearance; death zones and the ground's edge are tested against the
  // body at its true size.
  if (DeathZoneUnder(pose) >= 0) return false;
  const Rect2 ground{_level.Ground.Position.x, _level.Ground.Position.z, _level.Ground.Size.x / 2.0,
                     _level.Ground.Size.y / 2.0, 0.0};
  double c[4][2];
  Corners(body, c);
  for (const auto& p : c)
    if (!Inside(ground, p[0], p[1], 0.0)) return false;
  return true;
}

// The level stores the body's centre, so this steps back to the rear axle, the inverse of Body.
CarPose LevelFeasibility::StartPose() const {
  const double yaw = _level.CarRotation.y;
  return {_level.CarPosition.x - std::sin(yaw * kDeg) * _car.RearAxle,
          _level.CarPosition.z - std::cos(yaw * kDeg) * _car.RearAxle, yaw};
}

// Turn is the signed change of yaw in either gear. From the origin at yaw 0, D over 9.42 m with
// Turn 90 has radius 6 and ends at (6, 6); the same move in R ends at (-6, -6).
CarPose LevelFeasibility::Advance(const CarPose& p, const LevelRouteMove& m, double fraction) {
  const double s = m.Gear == CarEnum::CurrentGear::R ? -1.0 : m.Gear == CarEnum::CurrentGear::D ? 1.0 : 0.0;
  const double d = m.Distance * fraction * s;
  const double psi0 = p.Yaw * kDeg, delta = m.Turn * fraction * kDeg;
  CarPose out = p;
  out.Yaw = p.Yaw + m.Turn * fraction;
  // The arc formula divides by the angle, so a straight move needs its own case.
  if (std::fabs(delta) < 1e-9) {
    out.X += d * std::sin(psi0);
    out.Z += d * std::cos(psi0);
  } else {
    // Constant turning rate along the path: a circular arc of radius |Distance / Turn|.
    out.X += d / delta * (std::cos(psi0) - std::cos(psi0 + delta));
    out.Z += d / delta * (std::sin(psi0 + delta) - std::sin(psi0));
  }
  return out;
}

std::string LevelFeasibility::ParkedIn(const CarPose& pose, const LevelBay& bay) const {
  const Rect2 body = Body(pose), rect = BayRect(bay);
  double c[4][2];
  Corners(body, c);
  for (const auto& p : c)
    if (!Inside(rect, p[0], p[1], kProbeInset)) return "a corner of the car is outside bay " + std::to_string(bay.Id);
  if (bay.DirectionRequired) {
    const double yaw = pose.Yaw * kDeg;
    // The middle of the front bumper, tested in the bay's frame. If the spot covers the bay's
    // front half, a car parked the wrong way round has its nose at negative lz and fails.
    const double fx = body.X + std::sin(yaw) * _car.Length / 2.0, fz = body.Z + std::cos(yaw) * _car.Length / 2.0;
    double lx, lz;
    ToLocal(rect, fx, fz, lx, lz);
    if (std::fabs(lx - bay.SpotPosition.x) > bay.SpotSize.x / 2.0 || std::fabs(lz - bay.SpotPosition.z) > bay.SpotSize.z / 2.0)
      return "the car's front is not in the direction spot of bay " + std::to_string(bay.Id);
  }
  return "";
}

// The start pose itself is not tested here, so Check does that first. A route with P moves needs
// `nextBay`, and `end` is written only on success.
std::string LevelFeasibility::Sweep(CarPose start, const std::vector<LevelRouteMove>& moves, CarPose* end,
                                    int* nextBay) const {
  CarPose pose = start;
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const LevelRouteMove& m = moves[i];
    const std::string at = "Route[" + std::to_string(i) + "]";
    if (m.Gear == CarEnum::CurrentGear::P) {
      const int id = nextBay ? *nextBay : -1;
      const auto bay = std::find_if(_level.Bays.begin(), _level.Bays.end(), [&](const LevelBay& b) { return b.Id == id; });
      if (bay == _level.Bays.end()) return at + ": P with no bay left to park in";
      const std::string why = ParkedIn(pose, *bay);
      if (!why.empty()) return at + ": " + why;
      ++*nextBay;
      continue;
    }
    if (m.Gear != CarEnum::CurrentGear::D && m.Gear != CarEnum::CurrentGear::R) return at + ": gear must be D, R or P";
    // Radius is distance over angle in radians; the small tolerance absorbs rounding in the stored
    // floats.
    if (m.Turn != 0.0f && m.Distance / (std::fabs(m.Turn) * kDeg) < _car.MinRadius - 1e-3)
      return at + ": turns tighter than " + Fmt(_car.MinRadius) + " m";
    // Steps short enough that no corner moves more than about 5 cm between checks.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::max(m.Distance / 0.05, std::fabs(m.Turn) / 0.5))));
    for (int k = 1; k <= steps; ++k) {
      const CarPose p = Advance(pose, m, static_cast<double>(k) / steps);
      if (!Clear(p)) {
        const Rect2 body = Body(p);
        // Clear gives no reason, so its tests are repeated in the same order to find one. The
        // clearance must match the default Clear used, or a near miss would be reported as leaving
        // the ground.
        for (std::size_t s = 0; s < _solids.size(); ++s)
          if (Overlap(body, _solids[s], kClearance))
            return at + ": the car comes within " + Fmt(kClearance) + " m of " + _solidNames[s] + " at (" + Fmt(body.X) +
                   ", " + Fmt(body.Z) + ")";
        if (const int z = DeathZoneUnder(p); z >= 0)
          return at + ": the car drives onto " + _deathZoneNames[z] + " with no speed pad throwing it across at (" +
                 Fmt(body.X) + ", " + Fmt(body.Z) + ")";
        return at + ": the car leaves the ground at (" + Fmt(body.X) + ", " + Fmt(body.Z) + ")";
      }
    }
    pose = Advance(pose, m, 1.0);
  }
  if (end) *end = pose;
  return "";
}

std::string LevelFeasibility::Check() const {
  for (const LevelBay& b : _level.Bays) {
    const std::string at = "bay " + std::to_string(b.Id);
    // The tolerance admits a bay built to exactly the minimum, 2.45 m for the default car, after
    // rounding to float.
    if (b.Width < _car.Width + kMinWidthMargin - 1e-4) return at + " is narrower than " + Fmt(_car.Width + kMinWidthMargin) + " m";
    if (b.Length < _car.Length + kMinLengthMargin - 1e-4)
      return at + " is shorter than " + Fmt(_car.Length + kMinLengthMargin) + " m";
    for (std::size_t s = 0; s < _solids.size(); ++s)
      if (Overlap(BayRect(b), _solids[s], 0.02)) return at + " overlaps " + _solidNames[s];
  }
  const CarPose start = StartPose();
  if (!Clear(start)) return "the start pose is not clear of obstacles";
  if (_level.Route.empty()) return "the level has no route";
  // Bays are looked up by Id counting from 0, so Ids must run without gaps in the order the route
  // visits them.
  int next = 0;
  const std::string why = Sweep(start, _level.Route, nullptr, &next);
  if (!why.empty()) return why;
  // Sweep accepts a route that stops early, so the bays reached are counted here.
  if (next != static_cast<int>(_level.Bays.size()))
    return "the route parks in " + std::to_string(next) + " of " + std::to_string(_level.Bays.size()) + " bays";
  if (_level.Route.back().Gear != CarEnum::CurrentGear::P) return "the route does not end in P";
  return "";
}
