#include "level_generator/level_generator.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "engine/random.hpp"
#include "game/modes/car_enemy.hpp"
#include "game/vehicle/car_spec.hpp"
#include "level_generator/level_feasibility.hpp"
#include "level_generator/level_lift.hpp"
#include "level_generator/level_pad.hpp"
#include "level_generator/level_rules.hpp"
#include "level_generator/level_schedule.hpp"
#include "level_generator/level_traffic.hpp"

using engine::Vec3;
using engine::Vec4;

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;
constexpr double kWall = 0.3;  // wall thickness, metres
constexpr int kAttempts = 60;
// Traffic levels start this much further back, metres, and their crossing lies this far ahead of
// the start's rear axle (beyond the car's front and the painted word in front of it).
constexpr double kCrossingRoom = 8.0;
constexpr double kCrossingAhead = 9.0;
// The far edge of the crossing, or of an enemy's wider band, beyond the start's rear axle.
constexpr double kCrossingFar = kCrossingAhead + 0.9;
// Along its lane, an enemy car and the player's car crossing it keep each other out for this many
// metres of the enemy's travel; the player wants a gap of this many seconds to cross.
constexpr double kEnemyCover = 8.0;
constexpr double kEnemyGap = 5.0;

enum class Layout { Perpendicular, Angled, Parallel, Garage };

/// The recipe of one level: what kind of lot, how many bays and how tight.
struct Plan {
  Layout Kind = Layout::Perpendicular;
  int Bays = 1;
  bool Ramp = false;
  double ReverseChance = 0.0;
  double DirectionChance = 0.0;
  double WidthMargin = 1.2;   // bay width minus car width
  double LengthMargin = 1.2;  // bay length minus car length (parallel: the gap's extra length)
  double Occupancy = 0.3;     // chance that a slot other than a target holds a parked car
  double Aisle = 10.0;        // between the bay rows' mouths
  double Theta = 60.0;        // angled bays: degrees from the aisle
  bool BothRows = false;
  bool Shuffle = false;       // visit the bays out of their order along the aisle
  bool GuideArrow = true;
  int PerRow = 5;
  double Tightness = 0.0;     // 0 (first generated level) .. 1 (last)
};

double Lerp(double a, double b, double t) { return a + (b - a) * t; }
double Wrap180(double d) {
  d = std::fmod(d, 360.0);
  if (d <= -180.0) d += 360.0;
  if (d > 180.0) d -= 360.0;
  return d;
}
double Wrap360(double d) {
  d = std::fmod(d, 360.0);
  return d < 0.0 ? d + 360.0 : d;
}
float Fl(double v) { return static_cast<float>(v); }
Vec3 V(double x, double y, double z) { return {Fl(x), Fl(y), Fl(z)}; }

// The lot of each mixed level from 69 on, a letter a level: P perpendicular bays, A angled bays,
// S kerbside bays along a street, G garages; lower case stands the lot on a deck up a ramp. A lot
// on a deck or along a street has no traffic, so this also fixes which levels from 121 on have it.
constexpr std::string_view kMixedLots =
    "APAAAAAAPAGA"  // 69-80
    "PAAPSPpAGG" "SPGPASSAGP" "PSGSPPSGAP" "SGGaSSPaAS" "GaaASGPpPA"  // 81-130
    "PAPSASAPAG" "PSASAPPGPA" "ASPPGAPPPP" "aAPaPPPSPG" "AaSPAASSAA";  // 131-180
constexpr int kFirstMixedLevel = 69;

void MixedLot(int n, Plan& p) {
  const char c = kMixedLots.at(static_cast<std::size_t>(n - kFirstMixedLevel));
  p.Ramp = c == 'p' || c == 'a';
  switch (c) {
    case 'A': case 'a': p.Kind = Layout::Angled; break;
    case 'S': p.Kind = Layout::Parallel; break;
    case 'G': p.Kind = Layout::Garage; break;
    default: p.Kind = Layout::Perpendicular; break;
  }
}

Plan MakePlan(int n, engine::Random& rng, int attempt) {
  Plan p;
  const LevelStage stage = StageOf(n);
  const double t = stage.Tightness;
  p.Tightness = t;
  // New manoeuvres arrive one at a time, then mix; each run starts easier than the last ended
  // and rises to its hardest level (StageOf).
  if (n <= 15) {
    p.Kind = Layout::Perpendicular;
  } else if (n <= 20) {
    p.Kind = Layout::Perpendicular;
    p.ReverseChance = 1.0;
  } else if (n <= 25) {
    p.Kind = Layout::Perpendicular;
    p.Bays = 2;
    p.ReverseChance = 0.5;
    p.BothRows = true;
  } else if (n <= 32) {
    p.Kind = Layout::Angled;
    p.Bays = n >= 30 ? 2 : 1;
  } else if (n <= 40) {
    p.Kind = Layout::Parallel;
  } else if (n <= 48) {
    p.Kind = Layout::Perpendicular;
    p.Bays = ScheduledBays(stage, 1, 2);
    p.ReverseChance = 0.6;
    p.DirectionChance = 1.0;
    p.BothRows = rng.Chance(0.5f);
  } else if (n <= 58) {
    p.Kind = Layout::Garage;
    p.ReverseChance = 0.6;
  } else if (n <= 68) {
    p.Kind = Layout::Perpendicular;
    p.Ramp = true;
    p.Bays = ScheduledBays(stage, 1, 2);
    p.ReverseChance = 0.5;
  } else if (n <= 80) {
    MixedLot(n, p);
    p.Bays = ScheduledBays(stage, 1, 3);
    p.ReverseChance = 0.5;
  } else {
    MixedLot(n, p);
    p.Bays = ScheduledBays(stage, 1, n <= 130 ? 2 : n <= 160 ? 3 : 4);
    p.ReverseChance = 0.6;
  }
  // A row of garages takes two at most: one turn from the aisle into a third rarely finds room.
  if (p.Kind == Layout::Garage) p.Bays = std::min(p.Bays, 2);
  if (n > 48) p.DirectionChance = Lerp(0.2, 0.8, t);
  if (p.Bays > 1 && p.Kind != Layout::Garage) p.BothRows = p.BothRows || rng.Chance(0.7f);
  if (p.Kind == Layout::Garage && p.Bays > 1) p.BothRows = rng.Chance(0.5f);
  // The hardest levels of a late run visit their bays out of order.
  p.Shuffle = stage.Trend > 0.5 && stage.Rise > 0.75;
  p.GuideArrow = n <= 60;
  // The car changing bays there crosses between rows that face each other, through a pair of
  // slots that no bay takes.
  if (HasWaitingBayCar(n)) {
    p.BothRows = true;
    p.Bays = std::min(p.Bays, 2);
  }
  // Three bays or more share both rows, so the lot stays short; rows long enough that every bay
  // finds a slot between two others, however the targets fall.
  if (p.Bays >= 3) p.BothRows = true;
  const int rows = p.BothRows ? 2 : 1;
  p.PerRow = std::max(3 * ((p.Bays + rows - 1) / rows), 4 + rng.Range(0, 4));
  p.Occupancy = Lerp(0.35, 1.0, t);
  p.WidthMargin = std::max(LevelFeasibility::kMinWidthMargin, Lerp(1.2, 0.45, t) + rng.Range(0.0f, 0.12f) * (1.0 - t));
  p.LengthMargin = std::max(0.4, Lerp(1.2, 0.4, t) + rng.Range(0.0f, 0.2f) * (1.0 - t));
  p.Theta = rng.Chance(0.5f) ? 45.0 : 60.0;
  switch (p.Kind) {
    case Layout::Perpendicular: p.Aisle = Lerp(10.0, 7.5, t) + rng.Range(0.0f, 1.0f); break;
    case Layout::Angled: p.Aisle = Lerp(7.0, 5.0, t) + rng.Range(0.0f, 0.8f); break;
    case Layout::Garage: p.Aisle = Lerp(10.0, 7.0, t) + rng.Range(0.0f, 1.0f); break;
    case Layout::Parallel:
      p.Aisle = Lerp(7.5, 5.6, t) + rng.Range(0.0f, 0.6f);
      p.LengthMargin = Lerp(3.2, 2.2, t) + rng.Range(0.0f, 0.3f);
      // A kerbside bay is narrow; its length is what gets tighter.
      p.WidthMargin = std::min(p.WidthMargin, Lerp(0.8, 0.45, t));
      break;
  }
  // A recipe that keeps failing gets more room, a little at a time.
  const double relax = (attempt / 6) * 0.5;
  p.Aisle += relax;
  if (p.Kind == Layout::Parallel) p.LengthMargin += relax * 0.5;
  return p;
}

/// A slot of a bay row: where a bay or a parked car can stand.
struct Slot {
  double X = 0, Z = 0;      // centre
  double Yaw = 0;           // heading of a car parked nose first
  double Width = 0, Length = 0;
  int Side = 1;             // +1 right of the aisle, -1 left
  bool Target = false;
  bool Reverse = false;     // the target is entered backwards (the car ends nose out)
};

const Vec4 kCarColors[] = {{0.85f, 0.1f, 0.1f, 1}, {0.1f, 0.3f, 0.8f, 1}, {0.95f, 0.95f, 0.95f, 1}, {0.1f, 0.1f, 0.12f, 1},
                           {0.6f, 0.62f, 0.65f, 1}, {0.95f, 0.75f, 0.1f, 1}, {0.2f, 0.55f, 0.3f, 1}, {0.45f, 0.25f, 0.15f, 1}};

class LotBuilder {
public:
  LotBuilder(int level, engine::Random& rng, const Plan& plan, int carModels)
      : _rng(rng), _plan(plan), _carModels(carModels) {
    _def.Level = level;
    _def.IsNight = level % 7 == 0;
    // Routes are planned on ground wide enough for any row; Finish() fits it to the lot.
    _def.Ground.Size = engine::Vec2(1000.0f, 1000.0f);
    _w = _car.Width + plan.WidthMargin;
    _l = _car.Length + plan.LengthMargin;
    // A lot on a deck has no room for a crossing at its ramp, and a street is lined with parked
    // cars on both kerbs and too narrow for a shuttle: both keep to their parked cars.
    _traffic = level >= kFirstTrafficLevel && !plan.Ramp && plan.Kind != Layout::Parallel;
    _rules = RulesOf(level);
  }

  /// Builds the level; nullopt when this draw of the recipe cannot be proven feasible.
  std::optional<LevelDefinition> Build() {
    if (_plan.Kind == Layout::Parallel)
      LayStreet();
    else
      LayRows();
    ChooseTargets();
    AddBaysAndCars();
    if (!PlanRoute()) return std::nullopt;
    if (_traffic) PlaceTrafficCars();
    Enclose();
    if (_traffic) PlaceCrossing();
    // A level keeps the moving things its number gives it: drawn again until they fit.
    if (_traffic && !HasPromisedTraffic()) return std::nullopt;
    if (_rules.Any() && !PlaceRules()) return std::nullopt;
    Decorate();
    Finish();
    return _def;
  }

private:
  // ---- layout ----

  double Pitch() const {
    switch (_plan.Kind) {
      case Layout::Angled: return _w / std::sin(_plan.Theta * kDeg);
      case Layout::Garage: return _w + 0.1 + 0.2;
      default: return _w;
    }
  }

  void LayRows() {
    const double half = _plan.Aisle / 2.0;
    const double pitch = Pitch();
    for (int side : {1, -1}) {
      if (side < 0 && !_plan.BothRows) continue;
      for (int j = 0; j < _plan.PerRow; ++j) {
        Slot s;
        s.Side = side;
        s.Z = j * pitch;
        s.Width = _w;
        s.Length = _l;
        if (_plan.Kind == Layout::Angled) {
          const double th = _plan.Theta * kDeg;
          s.Yaw = side * _plan.Theta;
          s.X = side * (half + _l / 2.0 * std::sin(th) + _w / 2.0 * std::cos(th));
        } else if (_plan.Kind == Layout::Garage) {
          s.Yaw = side * 90.0;
          s.X = side * (half + GarageDepth() - 0.1 - _l / 2.0);
        } else {
          s.Yaw = side * 90.0;
          s.X = side * (half + _l / 2.0);
        }
        _slots.push_back(s);
      }
    }
  }

  double GarageDepth() const { return _l + 0.2; }

  // Parallel bays along both kerbs of a street: parked cars of random lengths with gaps, the target gaps longer.
  void LayStreet() {
    const double half = _plan.Aisle / 2.0;
    for (int side : {1, -1}) {
      if (side < 0 && !_plan.BothRows) continue;
      double z = 0.0;
      for (int j = 0; j < _plan.PerRow; ++j) {
        Slot s;
        s.Side = side;
        s.Width = _w;
        s.Length = _car.Length + 1.2;  // resized when it becomes a target
        s.X = side * (half + _w / 2.0);
        s.Yaw = 0.0;
        s.Z = z + s.Length / 2.0;
        z += s.Length;
        _slots.push_back(s);
      }
    }
  }

  void ChooseTargets() {
    // Targets keep away from the row ends so every bay has neighbours to squeeze between.
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(_slots.size()); ++i) {
      const int j = i % _plan.PerRow;
      if (j > 0 && j < _plan.PerRow - 1) candidates.push_back(i);
    }
    for (int k = 0; k < _plan.Bays && !candidates.empty(); ++k) {
      const int pick = _rng.Range(0, static_cast<int>(candidates.size()));
      const int i = candidates[pick];
      candidates.erase(candidates.begin() + pick);
      // No two targets side by side, so each one is a bay between cars, not a wide gap.
      candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                      [&](int c) { return c / _plan.PerRow == i / _plan.PerRow && std::abs(c - i) == 1; }),
                       candidates.end());
      Slot& s = _slots[i];
      s.Target = true;
      s.Reverse = _plan.Kind != Layout::Angled && _plan.Kind != Layout::Parallel && _rng.Chance(Fl(_plan.ReverseChance));
      _targets.push_back(i);
    }
    if (_plan.Kind == Layout::Parallel) RespaceStreet();
    std::sort(_targets.begin(), _targets.end(), [&](int a, int b) { return _slots[a].Z < _slots[b].Z; });
    if (_plan.Shuffle)
      for (int k = static_cast<int>(_targets.size()) - 1; k > 0; --k) std::swap(_targets[k], _targets[_rng.Range(0, k + 1)]);
  }

  void RespaceStreet() {
    for (int side : {1, -1}) {
      double z = 0.0;
      for (Slot& s : _slots) {
        if (s.Side != side) continue;
        if (s.Target) s.Length = _car.Length + _plan.LengthMargin;
        s.Z = z + s.Length / 2.0;
        z += s.Length;
      }
    }
  }

  void AddParkedCar(const Slot& s) {
    LevelObstacle o;
    o.Kind = ObstacleKind::ParkedCar;
    const double len = std::min(_rng.Range(3.6f, 5.3f), Fl(s.Length - 0.3));
    const double wid = std::min(_rng.Range(1.6f, 2.0f), Fl(s.Width - 0.3));
    const double h = len > 4.8 ? _rng.Range(1.7f, 2.0f) : _rng.Range(1.4f, 1.6f);
    const double along = _rng.Range(-1.0f, 1.0f) * std::max(0.0, std::min(0.3, (s.Length - len) / 2.0 - 0.1));
    const double across = _rng.Range(-1.0f, 1.0f) * std::max(0.0, std::min(0.1, (s.Width - wid) / 2.0 - 0.12));
    const double yaw = s.Yaw * kDeg;
    o.Position = V(s.X + along * std::sin(yaw) + across * std::cos(yaw), 0, s.Z + along * std::cos(yaw) - across * std::sin(yaw));
    o.Yaw = Fl(Wrap360(s.Yaw + (_rng.Chance(0.5f) ? 180.0 : 0.0)));
    o.Size = V(wid, h, len);
    o.CarModel = _rng.Range(0, _carModels);
    o.Color = kCarColors[_rng.Range(0, 8)];
    _def.Obstacles.push_back(o);
  }

  void AddBox(ObstacleKind kind, double x, double z, double yaw, double sx, double sy, double sz,
              const Vec4& color = {0.7f, 0.7f, 0.68f, 1.0f}) {
    LevelObstacle o;
    o.Kind = kind;
    o.Tag = DefaultObstacleTag(kind);
    o.Position = V(x, 0, z);
    o.Yaw = Fl(Wrap360(yaw));
    o.Size = V(sx, sy, sz);
    o.Color = color;
    _def.Obstacles.push_back(o);
  }

  void AddBaysAndCars() {
    const double depth = _plan.Kind == Layout::Garage ? GarageDepth() : _l;
    for (std::size_t k = 0; k < _targets.size(); ++k) {
      const Slot& s = _slots[_targets[k]];
      LevelBay b;
      b.Id = static_cast<int>(k);
      b.Position = V(s.X, 0, s.Z);
      b.Yaw = Fl(Wrap360(s.Reverse ? s.Yaw + 180.0 : s.Yaw));
      b.Width = Fl(s.Width);
      b.Length = Fl(s.Length);
      if (_rng.Chance(Fl(_plan.DirectionChance))) {
        b.DirectionRequired = true;
        b.PaintedArrow = true;
        b.SpotPosition = V(0, 0.75, s.Length / 4.0);
        b.SpotSize = V(s.Width, 1.5, s.Length / 2.0);
      }
      if (_plan.GuideArrow) {
        b.HasArrow = true;
        b.ArrowPosition = V(0, 2.5, 0);
      }
      _def.Bays.push_back(b);
    }
    const double half = _plan.Aisle / 2.0;
    for (std::size_t i = 0; i < _slots.size(); ++i) {
      const Slot& s = _slots[i];
      if (_plan.Kind == Layout::Garage) AddGarage(s, half, depth);
      if (s.Target) continue;
      if (_plan.Kind == Layout::Garage && !_rng.Chance(Fl(_plan.Occupancy))) {
        // An unused garage has its door shut.
        AddBox(ObstacleKind::GarageWall, s.Side * (half + 0.1), s.Z, 0, 0.2, 2.4, _w + 0.1, {0.55f, 0.55f, 0.6f, 1});
        continue;
      }
      const bool neighbour = std::any_of(_targets.begin(), _targets.end(), [&](int t) {
        return _slots[t].Side == s.Side && std::abs(t - static_cast<int>(i)) == 1;
      });
      // A target's neighbours are usually taken: parking between cars is the point of the level.
      const double full = _plan.Kind == Layout::Parallel || _plan.Tightness > 0.3 ? 1.0 : 0.6;
      const double chance = neighbour ? std::max(_plan.Occupancy, full) : _plan.Occupancy;
      if (_plan.Kind == Layout::Garage || _rng.Chance(Fl(chance))) AddParkedCar(s);
    }
    if (_plan.Kind != Layout::Garage) AddKerbs();
  }

  // Wheel stops along the back of each row of bays, or the kerb of a street.
  void AddKerbs() {
    const double half = _plan.Aisle / 2.0, pitch = Pitch();
    for (int side : {1, -1}) {
      double z0 = 1e9, z1 = -1e9;
      for (const Slot& s : _slots)
        if (s.Side == side) z0 = std::min(z0, s.Z - s.Length / 2.0), z1 = std::max(z1, s.Z + s.Length / 2.0);
      if (z0 > z1) continue;
      double back = half + _l + 0.2;
      if (_plan.Kind == Layout::Parallel) {
        back = half + _w + 0.2;
      } else {
        z0 = -pitch / 2.0, z1 = (_plan.PerRow - 0.5) * pitch;
        if (_plan.Kind == Layout::Angled) {
          const double th = _plan.Theta * kDeg;
          back = half + _l * std::sin(th) + _w * std::cos(th) + 0.2;
        }
      }
      AddBox(ObstacleKind::Kerb, side * back, (z0 + z1) / 2.0, 0, 0.3, 0.15, z1 - z0, {0.8f, 0.8f, 0.78f, 1});
    }
  }

  void AddGarage(const Slot& s, double half, double depth) {
    const double inner = _w + 0.1;
    const Vec4 concrete{0.75f, 0.74f, 0.7f, 1.0f};
    const double xMid = s.Side * (half + depth / 2.0);
    // Side walls are shared by neighbours: each garage adds the one on its -z side, the last one both.
    AddBox(ObstacleKind::GarageWall, xMid, s.Z - inner / 2.0 - 0.1, 0, depth, 2.6, 0.2, concrete);
    const bool last = (&s - _slots.data()) % _plan.PerRow == _plan.PerRow - 1;
    if (last) AddBox(ObstacleKind::GarageWall, xMid, s.Z + inner / 2.0 + 0.1, 0, depth, 2.6, 0.2, concrete);
    AddBox(ObstacleKind::GarageWall, s.Side * (half + depth + 0.1), s.Z, 0, 0.2, 2.6, inner + 0.4, concrete);
  }

  // ---- route ----

  struct Entry {
    double LaneZ = 0;
    std::vector<LevelRouteMove> Moves;  // from the lane pose into the bay, P excluded
  };

  static LevelRouteMove Move(bool reverse, double distance, double turn) {
    LevelRouteMove m;
    m.Gear = reverse ? CarEnum::CurrentGear::R : CarEnum::CurrentGear::D;
    m.Distance = Fl(distance);
    m.Turn = Fl(turn);
    return m;
  }

  // One arc off the lane onto the bay's axis, then straight in; tried with several straight lengths.
  std::optional<Entry> RowEntry(const LevelFeasibility& f, const LevelBay& bay, const Slot& s, double xl) const {
    const double psi = bay.Yaw, delta = Wrap180(psi);
    const double sg = s.Reverse ? -1.0 : 1.0, sd = delta > 0 ? 1.0 : -1.0;
    const double xf = bay.Position.x - std::sin(psi * kDeg) * _car.RearAxle;
    const double zf = bay.Position.z - std::cos(psi * kDeg) * _car.RearAxle;
    const double bend = sg * sd * (1.0 - std::cos(delta * kDeg));
    const bool garage = _plan.Kind == Layout::Garage;
    for (double t : {0.4, 1.2, 2.0, 3.0, 4.0, 5.0, 6.0, 7.5}) {
      if (garage && t < _l - 1.5) continue;
      const double r = (xf - xl - sg * t * std::sin(psi * kDeg)) / bend;
      if (r < _car.MinRadius || r > 14.0) continue;
      Entry e;
      e.LaneZ = zf - sg * r * sd * std::sin(delta * kDeg) - sg * t * std::cos(psi * kDeg);
      e.Moves.push_back(Move(s.Reverse, r * std::fabs(delta) * kDeg, delta));
      e.Moves.push_back(Move(s.Reverse, t, 0));
      if (Fits(f, bay, xl, e)) return e;
    }
    return std::nullopt;
  }

  // Reverse S into a gap along the kerb: two equal arcs, then a short pull forward.
  std::optional<Entry> ParallelEntry(const LevelFeasibility& f, const LevelBay& bay, const Slot& s, double xl) const {
    const double side = s.Side;
    for (double pull : {0.5, 0.0, 1.0})
      for (double r : {6.0, 6.5, 7.0, 8.0, 9.0, 10.0}) {
        const double d = side * (bay.Position.x - xl);
        if (d <= 0.2 || d >= 2.0 * r) continue;
        const double phi = std::acos(1.0 - d / (2.0 * r));
        if (phi > 60.0 * kDeg) continue;
        const double zEnd = bay.Position.z - _car.RearAxle - pull;
        Entry e;
        e.LaneZ = zEnd + 2.0 * r * std::sin(phi);
        e.Moves.push_back(Move(true, r * phi, -side * phi / kDeg));
        e.Moves.push_back(Move(true, r * phi, side * phi / kDeg));
        if (pull > 0) e.Moves.push_back(Move(false, pull, 0));
        if (Fits(f, bay, xl, e)) return e;
      }
    return std::nullopt;
  }

  bool Fits(const LevelFeasibility& f, const LevelBay& bay, double xl, Entry& e) const {
    std::vector<LevelRouteMove> moves;
    for (const auto& m : e.Moves)
      if (m.Distance > 1e-3f) moves.push_back(m);
    e.Moves = moves;
    LevelRouteMove park;
    park.Gear = CarEnum::CurrentGear::P;
    moves.push_back(park);
    int next = bay.Id;
    CarPose end;
    return f.Sweep({xl, e.LaneZ, 0.0}, moves, &end, &next).empty();
  }

  static std::vector<LevelRouteMove> Reversed(const std::vector<LevelRouteMove>& moves) {
    std::vector<LevelRouteMove> out;
    for (auto it = moves.rbegin(); it != moves.rend(); ++it) {
      LevelRouteMove m = *it;
      m.Gear = m.Gear == CarEnum::CurrentGear::D ? CarEnum::CurrentGear::R : CarEnum::CurrentGear::D;
      m.Turn = -m.Turn;
      out.push_back(m);
    }
    return out;
  }

  bool PlanRoute() {
    const LevelFeasibility f(_def, _car);
    const double reach = _plan.Aisle / 2.0 - _car.Width / 2.0 - 0.35;
    std::vector<double> lanes;
    for (double x = 0.0; x <= reach + 1e-9; x += 0.5) {
      lanes.push_back(x);
      if (x > 0) lanes.push_back(-x);
    }
    for (double xl : lanes) {
      std::vector<Entry> entries;
      for (std::size_t k = 0; k < _targets.size(); ++k) {
        const Slot& s = _slots[_targets[k]];
        const LevelBay& bay = _def.Bays[k];
        auto e = _plan.Kind == Layout::Parallel ? ParallelEntry(f, bay, s, xl) : RowEntry(f, bay, s, xl);
        if (!e) break;
        entries.push_back(*e);
      }
      if (entries.size() != _targets.size()) continue;
      _laneX = xl;
      ComposeRoute(entries);
      return true;
    }
    return false;
  }

  void ComposeRoute(const std::vector<Entry>& entries) {
    double minLane = entries[0].LaneZ;
    for (const auto& e : entries) minLane = std::min(minLane, e.LaneZ);
    _startZ = minLane - _rng.Range(3.0f, 8.0f);
    // Room for a pedestrian crossing between the start and the first turn off the lane.
    if (_traffic) _startZ -= kCrossingRoom;
    double z = _startZ;
    for (std::size_t k = 0; k < entries.size(); ++k) {
      const Entry& e = entries[k];
      if (std::fabs(e.LaneZ - z) > 1e-3) _def.Route.push_back(Move(e.LaneZ < z, std::fabs(e.LaneZ - z), 0));
      for (const auto& m : e.Moves) _def.Route.push_back(m);
      LevelRouteMove park;
      park.Gear = CarEnum::CurrentGear::P;
      _def.Route.push_back(park);
      if (k + 1 < entries.size())
        for (const auto& m : Reversed(e.Moves)) _def.Route.push_back(m);
      z = e.LaneZ;
    }
    _def.CarPosition = V(_laneX, 0, _startZ + _car.RearAxle);
    _def.CarRotation = V(0, 0, 0);
    _def.GearTutorial = _def.Route.front().Gear;
    if (_rules.Any()) MoveStartBackTo(RulesStartLimit(_rules, _def, _car, _traffic ? kCrossingFar : kNoCrossing));
  }

  // Puts the start's rear axle at `z`, the first straight run growing or shrinking to match.
  void SetStart(double z) {
    _def.Route.front().Distance += Fl(_startZ - z);
    _startZ = z;
    _def.CarPosition = V(_laneX, 0, _startZ + _car.RearAxle);
  }

  // Moves the start's rear axle back to `z` when it lies beyond, lengthening the first straight run.
  void MoveStartBackTo(double z) {
    if (z < _startZ) SetStart(z);
  }

  // Every body pose along the route, a few centimetres apart.
  std::vector<Rect2> Swept() const {
    const LevelFeasibility f(_def, _car);
    std::vector<Rect2> out;
    CarPose pose = f.StartPose();
    out.push_back(f.Body(pose));
    for (const auto& m : _def.Route) {
      if (m.Gear == CarEnum::CurrentGear::P) continue;
      const int steps = std::max(1, static_cast<int>(std::ceil(std::max(m.Distance / 0.1, std::fabs(m.Turn) / 1.0))));
      for (int k = 1; k <= steps; ++k) out.push_back(f.Body(LevelFeasibility::Advance(pose, m, double(k) / steps)));
      pose = LevelFeasibility::Advance(pose, m, 1.0);
    }
    return out;
  }

  // ---- walls, ground, decoration ----

  void Enclose() {
    _swept = Swept();
    double minX = 1e9, maxX = -1e9, minZ = 1e9, maxZ = -1e9;
    auto grow = [&](double x, double z) {
      minX = std::min(minX, x), maxX = std::max(maxX, x), minZ = std::min(minZ, z), maxZ = std::max(maxZ, z);
    };
    // Axis-aligned extent of a rectangle turned by its yaw.
    auto growRect = [&](const Rect2& r) {
      const double c = std::fabs(std::cos(r.Yaw * kDeg)), sn = std::fabs(std::sin(r.Yaw * kDeg));
      const double ex = r.HalfX * c + r.HalfZ * sn, ez = r.HalfX * sn + r.HalfZ * c;
      grow(r.X - ex, r.Z - ez), grow(r.X + ex, r.Z + ez);
    };
    for (const Rect2& r : _swept) growRect(r);
    for (const Rect2& r : _reserved) growRect(r);
    for (const auto& o : _def.Obstacles) growRect({o.Position.x, o.Position.z, o.Size.x / 2.0, o.Size.z / 2.0, o.Yaw});
    for (const auto& b : _def.Bays) growRect({b.Position.x, b.Position.z, b.Width / 2.0, b.Length / 2.0, b.Yaw});
    const double slack = Lerp(2.5, 0.6, _plan.Tightness);
    _x0 = minX - 0.4 - _rng.Range(0.0f, Fl(slack));
    _x1 = maxX + 0.4 + _rng.Range(0.0f, Fl(slack));
    _z0 = minZ - 0.5 - _rng.Range(0.0f, Fl(slack));
    _z1 = maxZ + 0.4 + _rng.Range(0.0f, Fl(slack));
    if (_plan.Ramp) _z0 = std::min(_z0, _startZ - 1.5);
    const Vec4 wall{0.78f, 0.76f, 0.72f, 1.0f};
    const double h = _plan.Ramp ? 1.1 : 2.2;
    const ObstacleKind kind = _plan.Ramp ? ObstacleKind::Barrier : ObstacleKind::Wall;
    const double cx = (_x0 + _x1) / 2.0, cz = (_z0 + _z1) / 2.0, lx = _x1 - _x0 + 2 * kWall, lz = _z1 - _z0;
    AddBox(kind, cx, _z1 + kWall / 2, 0, lx, h, kWall, wall);
    AddBox(kind, _x0 - kWall / 2, cz, 0, kWall, h, lz, wall);
    AddBox(kind, _x1 + kWall / 2, cz, 0, kWall, h, lz, wall);
    if (!_plan.Ramp && HasSpeedPadJump(_def.Level)) {
      AddPadJump(wall);
      _def.Ground.Surface = _plan.Kind == Layout::Garage ? "Concrete" : "Asphalt";
    } else if (!_plan.Ramp) {
      AddBox(kind, cx, _z0 - kWall / 2, 0, lx, h, kWall, wall);
      _def.Ground.Surface = _plan.Kind == Layout::Garage ? "Concrete" : "Asphalt";
    } else {
      if (HasLift(_def.Level))
        AddLift(wall);
      else
        AddRamp(wall);
      _def.Ground.Surface = "Concrete";
    }
  }

  // The lot stands on a deck reached by a straight ramp along the lane; the start is on the ground.
  void AddRamp(const Vec4& wallColor) {
    const double height = _rng.Range(0.8f, 1.4f);
    const double length = height / _rng.Range(0.08f, 0.12f);
    const double width = _car.Width + _rng.Range(1.6f, 2.4f);
    AddDeck(height, width, wallColor);
    const double foot = _z0 - kWall - length;
    AddBox(ObstacleKind::Ramp, _laneX, foot + length / 2.0, 0, width, height, length, {0.55f, 0.55f, 0.55f, 1});
    AddShaftWalls(foot, length, width, height, wallColor);
    StartBefore(foot);
  }

  // The lot stands on a deck that a lift at its near edge serves, lined up with the lane: the car
  // drives onto it from the ground, rides up and drives off onto the deck.
  void AddLift(const Vec4& wallColor) {
    const double height = _rng.Range(0.8f, 1.4f);
    const double width = _car.Width + _rng.Range(1.6f, 2.4f);
    // The largest car with room at both ends, so both its markers are aboard.
    const double length = _car.Length + 2.4;
    AddDeck(height, width, wallColor);
    const double foot = _z0 - kWall - length;
    _def.Objects.push_back(LiftPlatform(_laneX, foot + length / 2.0, width - 0.1, length, height));
    AddShaftWalls(foot, length, width, height, wallColor);
    StartBefore(foot);
  }

  // The lot lies beyond water: its near wall is open on the lane, where the car lands after a
  // speed pad and a short ramp before the water throw it across. Walls line the run-up and the
  // jump, so the only way in is straight over the pad.
  void AddPadJump(const Vec4& wallColor) {
    using J = PadJumpLayout;
    const double width = _car.Width + 2.0;
    const double edge = _z0 - kWall;
    const double gap0 = _laneX - width / 2.0, gap1 = _laneX + width / 2.0;
    const double leftLen = gap0 - (_x0 - kWall), rightLen = (_x1 + kWall) - gap1;
    if (leftLen > 0.05) AddBox(ObstacleKind::Wall, (_x0 - kWall + gap0) / 2.0, _z0 - kWall / 2, 0, leftLen, 2.2, kWall, wallColor);
    if (rightLen > 0.05) AddBox(ObstacleKind::Wall, (gap1 + _x1 + kWall) / 2.0, _z0 - kWall / 2, 0, rightLen, 2.2, kWall, wallColor);
    const double padNear = J::PadNear(edge);
    const double rampFoot = padNear + J::kPadLength + J::kPadToRamp;
    const double waterNear = rampFoot + J::kRampLength;
    _def.Objects.push_back(SpeedPad(_laneX, padNear, width - 0.4));
    AddBox(ObstacleKind::Ramp, _laneX, rampFoot + J::kRampLength / 2.0, 0, width - 0.2, J::kRampHeight, J::kRampLength,
           {0.95f, 0.45f, 0.1f, 1});
    _def.Objects.push_back(WaterZone(_laneX, waterNear + J::kGap / 2.0, width, J::kGap));
    // The car's front stands the run-up before the pad.
    SetStart(padNear - J::kRunUp - _car.Length / 2.0 - _car.RearAxle);
    _groundZ0 = _startZ - 4.0;
    const double foot = _startZ - 2.0;
    AddShaftWalls(foot, edge - foot, width, 0.1, wallColor);
    AddBox(ObstacleKind::Wall, _laneX, foot - kWall / 2.0, 0, width + 2 * kWall, 1.1, kWall, wallColor);
  }

  // The deck under the whole lot, its near edge open `width` wide on the lane.
  void AddDeck(double height, double width, const Vec4& wallColor) {
    _rampHeight = height;
    for (auto& b : _def.Bays) b.Position.y = Fl(height);
    for (auto& o : _def.Obstacles) o.Position.y = Fl(height);
    const double lx = _x1 - _x0 + 2 * kWall;
    AddBox(ObstacleKind::Deck, (_x0 + _x1) / 2.0, (_z0 + _z1) / 2.0, 0, lx, height, _z1 - _z0 + 2 * kWall, {0.6f, 0.6f, 0.6f, 1});
    _def.Obstacles.back().Position.y = 0.0f;
    // The deck's near edge, open where the ramp or lift arrives.
    const double gap0 = _laneX - width / 2.0, gap1 = _laneX + width / 2.0;
    const double leftLen = gap0 - (_x0 - kWall), rightLen = (_x1 + kWall) - gap1;
    if (leftLen > 0.05) {
      AddBox(ObstacleKind::Barrier, (_x0 - kWall + gap0) / 2.0, _z0 - kWall / 2, 0, leftLen, 1.1, kWall, wallColor);
      _def.Obstacles.back().Position.y = Fl(height);
    }
    if (rightLen > 0.05) {
      AddBox(ObstacleKind::Barrier, (gap1 + _x1 + kWall) / 2.0, _z0 - kWall / 2, 0, rightLen, 1.1, kWall, wallColor);
      _def.Obstacles.back().Position.y = Fl(height);
    }
  }

  // Walls along both sides of the ramp or lift from `foot` up to the deck.
  void AddShaftWalls(double foot, double length, double width, double height, const Vec4& wallColor) {
    for (int side : {-1, 1})
      AddBox(ObstacleKind::Wall, _laneX + side * (width / 2.0 + kWall / 2.0), foot + length / 2.0 + kWall / 2.0, 0, kWall,
             height + 1.0, length + kWall, wallColor);
  }

  // The car starts on the ground, its front a few metres before `foot`.
  void StartBefore(double foot) {
    SetStart(foot - _car.Length + _car.RearAxle - _rng.Range(2.0f, 4.0f));
    _groundZ0 = _startZ - 4.0;
  }

  bool FreeOf(const Rect2& r, double clearance) const {
    for (const Rect2& s : _swept)
      if (LevelFeasibility::Overlap(r, s, clearance)) return false;
    // Clutter stays out of every slot and its mouth, taken or not.
    for (const Slot& s : _slots)
      if (LevelFeasibility::Overlap(r, {s.X, s.Z, s.Width / 2.0, s.Length / 2.0, s.Yaw}, 1.0)) return false;
    for (const auto& o : _def.Obstacles)
      if (o.Tag != "Untagged" && LevelFeasibility::Overlap(r, {o.Position.x, o.Position.z, o.Size.x / 2.0, o.Size.z / 2.0, o.Yaw}, 0.05))
        return false;
    for (const Rect2& t : _reserved)
      if (LevelFeasibility::Overlap(r, t, 0.3)) return false;
    return r.X - r.HalfX > _x0 && r.X + r.HalfX < _x1 && r.Z - r.HalfZ > _z0 && r.Z + r.HalfZ < _z1;
  }

  // ---- traffic ----

  // Some traffic, and the enemy patrol, waiting car, path car or backing-out car the level's
  // number asks for (a car backs out only of a perpendicular row).
  bool HasPromisedTraffic() const {
    auto has = [&](auto match) { return std::any_of(_def.Objects.begin(), _def.Objects.end(), match); };
    const int level = _def.Level;
    return !_def.Objects.empty() &&
           (!HasBackingOutCar(level) || _plan.Kind != Layout::Perpendicular ||
            has([](const LevelObject& o) { return o.Fields.contains("DriveOff"); })) &&
           (!HasEnemyPatrol(level) || has([](const LevelObject& o) { return o.Type == "CarEnemy"; })) &&
           (!HasPathCar(level) || has([](const LevelObject& o) { return o.Type == "CarAI"; })) &&
           (!HasWaitingBayCar(level) || has([](const LevelObject& o) {
             return o.Type == "CarNPC" && o.Fields.value("Delay", 0.0) == kWaitingCarDelay;
           }));
  }

  // A catalogue car that fits a slot with room to spare, or -1.
  int ModelFitting(double width, double length) {
    std::vector<int> fit;
    for (const CarSpec& c : CarSpecs::All())
      if (c.Width <= width - 0.5 && c.Length <= length - 0.5) fit.push_back(c.Id);
    return fit.empty() ? -1 : fit[_rng.Range(0, static_cast<int>(fit.size()))];
  }

  // The car's body wherever the route stands it still: the start, each change of gear, each bay.
  std::vector<Rect2> StandingBodies() const {
    const LevelFeasibility f(_def, _car);
    CarPose pose = f.StartPose();
    std::vector<Rect2> out{f.Body(pose)};
    for (std::size_t i = 0; i < _def.Route.size(); ++i) {
      const LevelRouteMove& m = _def.Route[i];
      if (m.Gear == CarEnum::CurrentGear::P) continue;
      pose = LevelFeasibility::Advance(pose, m, 1.0);
      const bool last = i + 1 == _def.Route.size();
      if (last || _def.Route[i + 1].Gear != m.Gear) out.push_back(f.Body(pose));
    }
    return out;
  }

  bool RouteTouches(const Rect2& r, double clearance) const {
    return std::any_of(_swept.begin(), _swept.end(), [&](const Rect2& s) { return LevelFeasibility::Overlap(r, s, clearance); });
  }

  // Where rows face each other across the aisle, a car leaves its bay nose first and crosses into
  // the empty one opposite while the player waits; a shuttle car runs to and fro across the far end.
  void PlaceTrafficCars() {
    _swept = Swept();
    const bool waits = HasWaitingBayCar(_def.Level);
    if (HasBackingOutCar(_def.Level) && _plan.Kind == Layout::Perpendicular)
      PlaceBackingOutCar();
    else if (_plan.Kind == Layout::Perpendicular && _plan.BothRows) {
      for (int j = 0; j < _plan.PerRow; ++j) {
        const Slot& from = _slots[j];
        const Slot& to = _slots[_plan.PerRow + j];
        const Rect2 a{from.X, from.Z, from.Width / 2, from.Length / 2, from.Yaw}, b{to.X, to.Z, to.Width / 2, to.Length / 2, to.Yaw};
        if (from.Target || to.Target || RouteTouches(a, 0.3) || RouteTouches(b, 0.3)) continue;
        // Where it crosses, the player's car may pass but never stands.
        const Rect2 lane{(from.X + to.X) / 2.0, from.Z, std::fabs(from.X - to.X) / 2.0 + from.Length / 2.0, from.Width / 2.0, 0.0};
        const auto standing = StandingBodies();
        if (std::any_of(standing.begin(), standing.end(), [&](const Rect2& r) { return LevelFeasibility::Overlap(lane, r, 1.0); }))
          continue;
        // In some levels it crosses the route, later, so the player meets it and waits.
        if (waits && !RouteTouches(lane, 0.0)) continue;
        const int model = ModelFitting(from.Width, from.Length);
        if (model < 0) break;
        const CarSpec& dims = *CarSpecs::Get(model);
        std::erase_if(_def.Obstacles, [&](const LevelObstacle& o) {
          const Rect2 r{o.Position.x, o.Position.z, 0.05, 0.05, 0.0};
          return o.Kind == ObstacleKind::ParkedCar && (LevelFeasibility::Overlap(r, a) || LevelFeasibility::Overlap(r, b));
        });
        // Nose out, it drives straight across to stop in the middle of the slot opposite.
        const double yaw = Wrap360(from.Yaw + 180.0), dir = std::sin(yaw * kDeg);
        const Vec3 target = V(to.X + dir * (dims.Length / 2.0 - 0.6), 0, to.Z);
        _def.Objects.push_back(TrafficCar(model, from.X, from.Z, yaw, target, false,
                                          waits ? kWaitingCarDelay : _rng.Range(0.5f, 2.0f), 0.0));
        break;
      }
    }
    double minX = 1e9, maxX = -1e9, maxZ = -1e9;
    auto grow = [&](const Rect2& r) {
      const double c = std::fabs(std::cos(r.Yaw * kDeg)), sn = std::fabs(std::sin(r.Yaw * kDeg));
      const double ex = r.HalfX * c + r.HalfZ * sn, ez = r.HalfX * sn + r.HalfZ * c;
      minX = std::min(minX, r.X - ex), maxX = std::max(maxX, r.X + ex), maxZ = std::max(maxZ, r.Z + ez);
    };
    for (const Rect2& r : _swept) grow(r);
    for (const Rect2& r : _reserved) grow(r);
    for (const auto& o : _def.Obstacles) grow({o.Position.x, o.Position.z, o.Size.x / 2.0, o.Size.z / 2.0, o.Yaw});
    for (const auto& b : _def.Bays) grow({b.Position.x, b.Position.z, b.Width / 2.0, b.Length / 2.0, b.Yaw});
    const int model = ModelFitting(3.0, 6.0);
    if (model < 0) return;
    const CarSpec& dims = *CarSpecs::Get(model);
    const double x0 = minX + 0.5, x1 = maxX - 0.5, z = maxZ + 1.2 + dims.Width / 2.0;
    if (x1 - x0 < dims.Length + 6.0) return;
    const Vec3 target = V(x1 - 1.0, 0, z);
    if (HasPathCar(_def.Level))
      _def.Objects.push_back(PathCar(model, x0 + dims.Length / 2.0, x1 - 1.0 - dims.Length / 2.0, z, _rng.Range(2.5f, 3.5f)));
    else {
      // Drawn one at a time: the order of a call's arguments is up to the compiler, and every
      // build must write the same files.
      const double stopTime = _rng.Range(1.0f, 3.0f);
      const double delay = _rng.Range(0.0f, 2.0f);
      _def.Objects.push_back(TrafficCar(model, x0 + dims.Length / 2.0, z, 90.0, target, true, delay, stopTime));
    }
    _reserved.push_back({(x0 + x1) / 2.0, z, (x1 - x0) / 2.0, dims.Width / 2.0 + 0.4, 0.0});
  }

  // A car parked nose first in a bay whose mouth the route passes backs out across the lane, then
  // turns and drives off to stand beyond the far end of the rows, clear of the route: the player
  // meets it on the way up the lane and waits for it.
  void PlaceBackingOutCar() {
    const double half = _plan.Aisle / 2.0;
    // Beyond the rows and everything the route sweeps.
    double farEnd = -1e9;
    for (const Slot& s : _slots) farEnd = std::max(farEnd, s.Z + s.Width / 2.0);
    for (const Rect2& r : _swept)
      farEnd = std::max(farEnd, r.Z + r.HalfX * std::fabs(std::sin(r.Yaw * kDeg)) + r.HalfZ * std::fabs(std::cos(r.Yaw * kDeg)));
    const Rect2 start = StandingBodies().front();
    for (const Slot& s : _slots) {
      const Rect2 bay{s.X, s.Z, s.Width / 2, s.Length / 2, s.Yaw};
      if (s.Target || RouteTouches(bay, 0.3)) continue;
      // Its way out: from the back of its bay across the lane to the far side.
      const double back = s.X + s.Side * s.Length / 2.0, far = -s.Side * half;
      const Rect2 way{(back + far) / 2.0, s.Z, std::fabs(back - far) / 2.0, s.Width / 2.0, 0.0};
      if (!RouteTouches(way, 0.0)) continue;
      const int model = ModelFitting(s.Width, s.Length);
      if (model < 0) return;
      const CarSpec& dims = *CarSpecs::Get(model);
      // It backs out until its rear is 0.6 m short of the far side, and ends its drive in the
      // middle of the lane with its rear 2 m beyond the far end.
      const Vec3 target = V(far + s.Side * (0.6 + dims.Length), 0, s.Z);
      const double endZ = std::max(farEnd + 2.0 + dims.Length, s.Z + 9.0);
      const Rect2 end{0.0, endZ - dims.Length / 2.0, dims.Width / 2.0 + 0.3, dims.Length / 2.0 + 0.8, 0.0};
      if (RouteTouches(end, 0.5)) continue;
      // The lane from its bay to where it stops is its own until it stands there.
      const double from = s.Z - s.Width / 2.0;
      const Rect2 drive{0.0, (from + endZ) / 2.0, half, (endZ - from) / 2.0, 0.0};
      if (LevelFeasibility::Overlap(drive, start, 0.5)) continue;
      std::erase_if(_def.Obstacles, [&](const LevelObstacle& o) {
        return o.Kind == ObstacleKind::ParkedCar && LevelFeasibility::Overlap({o.Position.x, o.Position.z, 0.05, 0.05, 0.0}, bay);
      });
      _def.Objects.push_back(BackingOutCar(model, s.X, s.Z, s.Yaw, target, V(0.0, 0.0, endZ), kBackingOutDelay, kBackingOutPause));
      // Cones and planters keep out of its way.
      for (const Rect2& r : {way, drive, end}) _reserved.push_back(r);
      return;
    }
  }

  // Two pedestrians walk to and fro across the lane between the start and the bays; the car only
  // ever crosses it on its first straight run, so it never stands on it.
  // In a few levels an enemy car patrols that lane instead, in a wider band.
  void PlaceCrossing() {
    const bool enemy = HasEnemyPatrol(_def.Level);
    // The enemy's wider band ends where the crossing would, so the start keeps its room before it.
    const double half = enemy ? kEnemyBandHalf : 0.9, z = _startZ + kCrossingAhead + (enemy ? 0.9 - half : 0.0);
    const Rect2 band{(_x0 + _x1) / 2.0, z, (_x1 - _x0) / 2.0 - 0.3, half, 0.0};
    const LevelFeasibility f(_def, _car);
    CarPose pose = f.StartPose();
    if (LevelFeasibility::Overlap(band, f.Body(pose), 0.5)) return;
    for (std::size_t i = 0; i < _def.Route.size(); ++i) {
      const LevelRouteMove& m = _def.Route[i];
      if (m.Gear == CarEnum::CurrentGear::P) continue;
      const CarPose next = LevelFeasibility::Advance(pose, m, 1.0);
      // The first run may cross it; it must end clear of it, and nothing after may touch it.
      if (i == 0 && LevelFeasibility::Overlap(band, f.Body(next), 0.2)) return;
      if (i > 0) {
        const int steps = std::max(1, static_cast<int>(std::ceil(std::max(m.Distance / 0.1, std::fabs(m.Turn) / 1.0))));
        for (int k = 0; k <= steps; ++k)
          if (LevelFeasibility::Overlap(band, f.Body(LevelFeasibility::Advance(pose, m, double(k) / steps)), 0.5)) return;
      }
      pose = next;
    }
    for (const auto& b : _def.Bays)
      if (LevelFeasibility::Overlap(band, {b.Position.x, b.Position.z, b.Width / 2.0, b.Length / 2.0, b.Yaw}, 0.3)) return;
    for (const Slot& s : _slots)
      if (LevelFeasibility::Overlap(band, {s.X, s.Z, s.Width / 2.0, s.Length / 2.0, s.Yaw}, 0.3)) return;
    for (const auto& o : _def.Obstacles)
      if (LevelFeasibility::Overlap(band, {o.Position.x, o.Position.z, o.Size.x / 2.0, o.Size.z / 2.0, o.Yaw}, 0.05)) return;
    if (enemy) {
      const double end = 0.4 + kEnemyLength / 2.0;
      const double a = _x0 + end, b = _x1 - end;
      // The player crosses where it starts, in the gap while the enemy drives to the far end and
      // back: slow enough on a short lane that the gap lasts kEnemyGap seconds.
      const double cx = f.StartPose().X, stretch = std::max(b - cx, cx - a);
      const double speed = std::min(2.5, (2.0 * stretch - kEnemyCover) / kEnemyGap);
      if (speed >= 1.2) {
        const bool fromLeft = _rng.Chance(0.5f);
        _def.Objects.push_back(EnemyPatrol(fromLeft ? a : b, fromLeft ? b : a, z, speed));
        _reserved.push_back(band);
        return;
      }
    }
    for (const LevelObject& o : CrossingPedestrians(_x0 + 0.4, _x1 - 0.4, z, 0.0, _rng)) _def.Objects.push_back(o);
    for (const LevelMarking& m : ZebraCrossing(_x0 + 0.3, _x1 - 0.3, z, 0.0, 2 * half)) _def.Markings.push_back(m);
    _reserved.push_back(band);
  }

  // ---- rule objects ----

  // The level's light and signal check, where this layout has room for them.
  bool PlaceRules() {
    RuleLot lot;
    lot.X0 = _x0, lot.X1 = _x1;
    lot.DeckZ0 = _z0;
    lot.DeckHeight = _plan.Ramp ? _rampHeight : 0.0;
    lot.AisleHalf = _plan.Aisle / 2.0;
    const bool crossing = std::any_of(_def.Objects.begin(), _def.Objects.end(),
                                      [](const LevelObject& o) { return o.Type == "HumanAI" || o.Type == "CarEnemy"; });
    if (crossing) lot.CrossingFar = _startZ + kCrossingFar;
    for (const Slot& s : _slots) lot.Slots.push_back({s.X, s.Z, s.Width / 2.0, s.Length / 2.0, s.Yaw});
    for (const auto& o : _def.Obstacles)
      if (o.Tag != "Untagged") lot.Obstacles.push_back({o.Position.x, o.Position.z, o.Size.x / 2.0, o.Size.z / 2.0, o.Yaw});
    lot.Reserved = _reserved;
    if (!PlaceRuleObjects(_rules, lot, _def, _car)) return false;
    _reserved = lot.Reserved;
    return true;
  }

  void Decorate() {
    const double y = _plan.Ramp ? _rampHeight : 0.0;
    // Cones and planters wherever the route leaves room: they narrow the lot without blocking it.
    const int cones = static_cast<int>(_plan.Tightness * 8.0) + _rng.Range(0, 3);
    for (int i = 0, tries = 0; i < cones && tries < 60; ++tries) {
      const Rect2 r{_rng.Range(Fl(_x0), Fl(_x1)), _rng.Range(Fl(_z0), Fl(_z1)), 0.2, 0.2, 0.0};
      if (!FreeOf(r, 0.35)) continue;
      AddBox(ObstacleKind::Cone, r.X, r.Z, 0, 0.4, 0.7, 0.4, {1.0f, 0.45f, 0.05f, 1});
      _def.Obstacles.back().Position.y = Fl(y);
      ++i;
    }
    for (int i = 0, tries = 0; i < 3 && tries < 20; ++tries) {
      const Rect2 r{_rng.Range(Fl(_x0), Fl(_x1)), _rng.Range(Fl(_z0), Fl(_z1)), 0.6, 1.0, 0.0};
      if (!FreeOf(r, 0.5)) continue;
      AddBox(ObstacleKind::Planter, r.X, r.Z, 0, 1.2, 0.6, 2.0, {0.45f, 0.35f, 0.25f, 1});
      _def.Obstacles.back().Position.y = Fl(y);
      ++i;
    }
    // Paint: the slot borders of every row, and arrows along the lane.
    const Vec4 white{0.95f, 0.95f, 0.92f, 1.0f};
    for (std::size_t i = 0; i < _slots.size(); ++i) {
      const Slot& s = _slots[i];
      if (_plan.Kind == Layout::Garage) break;
      const double yaw = s.Yaw * kDeg;
      // Neighbours share a border line: each slot paints its -z one, the last of a row both.
      const bool lastOfRow = static_cast<int>(i % _plan.PerRow) == _plan.PerRow - 1;
      const int low = _plan.Kind == Layout::Parallel || std::sin(yaw) < 0 ? -1 : 1;  // the side towards -z
      for (int e : {low, -low}) {
        if (e != low && !lastOfRow) continue;
        LevelMarking m;
        m.Color = white;
        if (_plan.Kind == Layout::Parallel) {
          m.Position = V(s.X, y, s.Z + e * s.Length / 2.0);
          m.Yaw = 90.0f;
          m.Size = {0.12f, Fl(s.Width)};
        } else {
          m.Position = V(s.X + e * s.Width / 2.0 * std::cos(yaw), y, s.Z - e * s.Width / 2.0 * std::sin(yaw));
          m.Yaw = Fl(Wrap360(s.Yaw));
          m.Size = {0.12f, Fl(s.Length)};
        }
        _def.Markings.push_back(m);
      }
    }
    const bool jump = !_plan.Ramp && HasSpeedPadJump(_def.Level);
    for (double z = _plan.Ramp || jump ? _z0 + 3.0 : _startZ + 6.0; z < _z1 - 3.0; z += 12.0) {
      LevelMarking m;
      m.Kind = MarkingKind::Arrow;
      m.Position = V(_laneX, y, z);
      m.Size = {1.0f, 2.5f};
      m.Color = white;
      _def.Markings.push_back(m);
    }
    LevelMarking text;
    text.Kind = MarkingKind::Text;
    text.Text = _def.IsNight ? "SLOW" : "PARK";
    text.Position = V(_laneX, 0, _startZ + _car.Length + 1.5);
    if (_plan.Ramp) text.Position.z = Fl(_startZ - 1.5);
    if (jump) text.Text = "JUMP";
    text.Size = {2.4f, 1.2f};
    text.Color = white;
    _def.Markings.push_back(text);
    // Props outside the walls.
    for (double z = _z0; z <= _z1; z += _rng.Range(9.0f, 13.0f))
      for (double x : {_x0 - 1.2, _x1 + 1.2}) _def.Props.push_back({PropKind::Lamp, V(x, 0, z), 0.0f, V(0.3, 5.5, 0.3), ""});
    for (double x : {_x0 - 3.0, _x1 + 3.0})
      for (double z : {_z0 - 2.0, _z1 + 3.0}) _def.Props.push_back({PropKind::Tree, V(x, 0, z), Fl(_rng.Range(0.0f, 360.0f)), V(2.5, 5.0, 2.5), ""});
    _def.Props.push_back({PropKind::Sign, V(_x0 - 1.5, 0, _startZ), 90.0f, V(0.8, 2.4, 0.1), "P"});
    _def.Props.push_back({PropKind::Bush, V(_x1 + 2.5, 0, (_z0 + _z1) / 2.0), 0.0f, V(1.5, 1.0, 3.0), ""});
  }

  void Finish() {
    double gx0 = _x0 - 6.0, gx1 = _x1 + 6.0, gz0 = std::min(_z0 - 6.0, _groundZ0 - 2.0), gz1 = _z1 + 6.0;
    // The intro camera circles the bays' centre.
    double bx = 0, bz = 0;
    for (const auto& b : _def.Bays) bx += b.Position.x, bz += b.Position.z;
    bx /= _def.Bays.size(), bz /= _def.Bays.size();
    // The whole lot turns by a quarter turn or more, so the levels do not all point the same way.
    const int quarter = _rng.Range(0, 4);
    const double cx = (gx0 + gx1) / 2.0, cz = (gz0 + gz1) / 2.0;
    auto place = [&](Vec3& p) {
      double x = p.x - cx, z = p.z - cz;
      for (int q = 0; q < quarter; ++q) {
        const double nx = z, nz = -x;  // +90° about y: +z turns to +x
        x = nx, z = nz;
      }
      p.x = Fl(x), p.z = Fl(z);
    };
    const float turn = 90.0f * quarter;
    for (auto& b : _def.Bays) place(b.Position), b.Yaw = Fl(Wrap360(b.Yaw + turn));
    for (auto& o : _def.Obstacles) place(o.Position), o.Yaw = Fl(Wrap360(o.Yaw + turn));
    for (auto& m : _def.Markings) place(m.Position), m.Yaw = Fl(Wrap360(m.Yaw + turn));
    for (auto& p : _def.Props) place(p.Position), p.Yaw = Fl(Wrap360(p.Yaw + turn));
    for (auto& o : _def.Objects) TurnObject(o, place, turn);
    place(_def.CarPosition);
    _def.CarRotation.y = Fl(Wrap360(turn));
    Vec3 pivot = V(bx, _rampHeight, bz);
    place(pivot);
    const double extent = std::max(gx1 - gx0, gz1 - gz0);
    _def.Ground.Size = quarter % 2 ? engine::Vec2(Fl(gz1 - gz0), Fl(gx1 - gx0)) : engine::Vec2(Fl(gx1 - gx0), Fl(gz1 - gz0));
    _def.Intro.PositionPanelIntro = pivot;
    _def.Intro.PositionCameraIntro = V(0, 10.0 + extent * 0.15, -(12.0 + extent * 0.2));
    _def.Intro.CameraRotate = V(35, 0, 0);
  }

  engine::Random& _rng;
  Plan _plan;
  int _carModels;  // parked cars show one of the catalogue's models
  DesignCar _car;
  LevelDefinition _def;
  std::vector<Slot> _slots;
  std::vector<int> _targets;  // slot indices in bay Id order
  std::vector<Rect2> _swept;
  // Where traffic runs: kept in the lot and clear of clutter.
  std::vector<Rect2> _reserved;
  bool _traffic = false;
  LevelRules _rules;
  double _w = 3.0, _l = 6.0;
  double _laneX = 0.0, _startZ = 0.0;
  double _x0 = 0, _x1 = 0, _z0 = 0, _z1 = 0, _groundZ0 = 1e9;
  double _rampHeight = 0.0;
};
}  // namespace

LevelDefinition GenerateLevel(int level, std::uint64_t seed) {
  const int carModels = static_cast<int>(CarSpecs::All().size());
  if (carModels == 0) throw std::runtime_error("level " + std::to_string(level) + ": no car catalogue is loaded");
  // One stream per level, so changing one recipe leaves every other level as it was.
  engine::Random rng(seed * 1000003ull + static_cast<std::uint64_t>(level));
  std::string last;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const Plan plan = MakePlan(level, rng, attempt);
    LotBuilder builder(level, rng, plan, carModels);
    auto built = builder.Build();
    if (!built) {
      last = "no route into the bays, or no room for the level's traffic";
      continue;
    }
    // Judge the level exactly as it will be read back from its file.
    LevelDefinition shipped;
    std::string error;
    if (!ParseLevelText(LevelToText(*built), "generated", shipped, error)) throw std::runtime_error(error);
    last = LevelFeasibility(shipped).Check();
    if (last.empty()) return shipped;
  }
  throw std::runtime_error("level " + std::to_string(level) + ": no feasible recipe in " + std::to_string(kAttempts) +
                           " attempts (last: " + last + ")");
}

std::string WriteGeneratedLevels(const std::string& dir, int first, int last, std::uint64_t seed) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return dir + ": cannot be created (" + ec.message() + ")";
  for (int n = first; n <= last; ++n) {
    std::string text;
    try {
      text = LevelToText(GenerateLevel(n, seed));
    } catch (const std::exception& e) {
      return e.what();
    }
    char name[32];
    std::snprintf(name, sizeof name, "level_%03d.json", n);
    const std::string written = WriteLevelText((std::filesystem::path(dir) / name).string(), text);
    if (!written.empty()) return written;
  }
  return "";
}
