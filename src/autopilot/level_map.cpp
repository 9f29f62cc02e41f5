#include "autopilot/level_map.hpp"

#include "autopilot/lift_view.hpp"
#include "autopilot/moving_obstacles.hpp"

#include <algorithm>
#include <cmath>

namespace autopilot {

namespace {

constexpr float kDeg = engine::kPi / 180.0f;
// How close a ramp's top end must lie to a deck's edge to count as reaching it, metres.
constexpr float kRampJoin = 0.3f;
// Probes are spheres: the front probe counts once it reaches this far into the spot, metres.
constexpr float kSpotInset = 0.1f;
// Room left between the car's box and the bay's ends when the goal slides along the bay, metres.
constexpr float kBayEndInset = 0.08f;

// Footprint of an obstacle on the ground plane.
struct Footprint {
  Pose2 Frame;  // middle and heading
  float HalfX = 0.5f;
  float HalfZ = 0.5f;
};

Footprint FootprintOf(const LevelObstacle& o) {
  return {{o.Position.x, o.Position.z, o.Yaw * kDeg}, 0.5f * o.Size.x, 0.5f * o.Size.z};
}

// One side of a footprint from corner A to corner B, with the unit normal pointing away from it.
struct Side {
  Vec2 A, B, Outward;
};

std::vector<Side> SidesOf(const Footprint& f) {
  const Pose2& p = f.Frame;
  const Vec2 fl = p.Local(f.HalfZ, -f.HalfX), fr = p.Local(f.HalfZ, f.HalfX);
  const Vec2 rl = p.Local(-f.HalfZ, -f.HalfX), rr = p.Local(-f.HalfZ, f.HalfX);
  return {{fl, fr, p.Forward()}, {rl, rr, -p.Forward()}, {rl, fl, -p.Side()}, {rr, fr, p.Side()}};
}

// Parts of [0, length] left after removing the intervals `cuts`.
std::vector<std::pair<float, float>> Subtract(float length, std::vector<std::pair<float, float>> cuts) {
  std::sort(cuts.begin(), cuts.end());
  std::vector<std::pair<float, float>> left;
  float from = 0.0f;
  for (auto [a, b] : cuts) {
    a = std::max(a, 0.0f);
    b = std::min(b, length);
    if (b <= a) continue;
    if (a > from) left.emplace_back(from, a);
    from = std::max(from, b);
  }
  if (from < length) left.emplace_back(from, length);
  return left;
}

}  // namespace

PlanGoal LevelGate::SwitchGoal(const CarGeometry& car, float headOffset) const {
  PlanGoal goal;
  const Vec2 back = HeadingVector(SwitchYaw);
  const Vec2 centre = Pad    ? SwitchCenter - back * (0.5f * car.Length + kPadRunUp)
                      : Lift ? SwitchCenter
                             : SwitchCenter - back * headOffset;
  goal.Pose = car.RearAxleFromCenter(centre, SwitchYaw);
  return goal;
}

PlanGoal LevelBayGoal::Goal(const CarGeometry& car, float headOffset, bool flipped) const {
  PlanGoal goal = Bay.Goal(car);
  goal.EitherHeading = false;
  if (!Bay.DirectionRequired) {
    if (flipped) goal.Pose = car.RearAxleFromCenter(Bay.Center, WrapAngle(Bay.Yaw + engine::kPi));
    return goal;
  }
  const Vec2 forward = HeadingVector(Bay.Yaw);
  const Vec2 head = Bay.Center + forward * headOffset;
  // Where the probe stands along the bay, measured from the spot's middle.
  const float along = glm::dot(head - SpotCenter, forward);
  const float reach = std::max(0.0f, SpotHalf.y - kSpotInset);
  float shift = 0.0f;
  if (along > reach) shift = reach - along;
  if (along < -reach) shift = -reach - along;
  const float slack = std::max(0.0f, 0.5f * (Bay.Length - car.Length) - kBayEndInset);
  shift = std::clamp(shift, -slack, slack);
  const Vec2 centre = Bay.Center + forward * shift;
  goal.Pose = car.RearAxleFromCenter(centre, Bay.Yaw);
  return goal;
}

LevelMap::LevelMap(const LevelDefinition& level)
    : _map({level.Ground.Position.x - 0.5f * level.Ground.Size.x, level.Ground.Position.z - 0.5f * level.Ground.Size.y},
           {level.Ground.Position.x + 0.5f * level.Ground.Size.x, level.Ground.Position.z + 0.5f * level.Ground.Size.y}),
      _openMap(_map),
      _startCenter(level.CarPosition.x, level.CarPosition.z),
      _startYaw(WrapAngle(level.CarRotation.y * kDeg)) {
  for (std::size_t i = 0; i < level.Obstacles.size(); ++i) {
    const LevelObstacle& o = level.Obstacles[i];
    // Untagged things (ramps, decks) are driven on; their drops are added as edges below.
    if (o.Tag == "Untagged") continue;
    AddSolid(o, "Obstacles[" + std::to_string(i) + "] (" + ObstacleKindName(o.Kind) + ")");
  }
  AddSpeedPadJumps(level);
  AddRaisedEdges(level);

  for (const LevelBay& b : level.Bays) {
    LevelBayGoal g;
    g.Id = b.Id;
    g.Bay.Center = {b.Position.x, b.Position.z};
    g.Bay.Yaw = WrapAngle(b.Yaw * kDeg);
    g.Bay.Length = b.Length;
    g.Bay.Width = b.Width;
    g.Bay.DirectionRequired = b.DirectionRequired;
    if (b.DirectionRequired) {
      const Pose2 frame{g.Bay.Center.x, g.Bay.Center.y, g.Bay.Yaw};
      g.SpotCenter = frame.Local(b.SpotPosition.z, b.SpotPosition.x);
      g.SpotHalf = {0.5f * b.SpotSize.x, 0.5f * b.SpotSize.z};
    }
    _bays.push_back(g);
  }
  std::sort(_bays.begin(), _bays.end(), [](const LevelBayGoal& a, const LevelBayGoal& b) { return a.Id < b.Id; });
  AddRuleObjects(level);
  // Every obstacle but the switch-worked barriers, which go in last.
  _openMap = _map;
  for (const LevelGate& g : _gates)
    if (_map.AddBox(g.Barrier)) _names.push_back(g.Name);
}

void LevelMap::AddRuleObjects(const LevelDefinition& level) {
  for (std::size_t i = 0; i < level.Objects.size(); ++i) {
    const LevelObject& o = level.Objects[i];
    const std::string name = "Objects[" + std::to_string(i) + "] (" + o.Type + ")";
    const Vec2 at{o.Position.x, o.Position.z};
    const float yaw = WrapAngle(o.Rotation.y * kDeg);
    const auto size = [&o](const char* key) {
      const auto& s = o.Fields.at(key);
      return Vec2(s[0].get<float>(), s[2].get<float>());
    };
    if (o.Type == "TrafficLight") {
      // The post, with room for its head.
      if (_map.AddCircle({at, 0.35f})) _names.push_back(name);
    } else if (o.Type == "BarrierSwitch") {
      // Closed in Map(), open in OpenMap(); its pad faces the way the barrier is.
      LevelGate g;
      g.Barrier = {at, 0.5f * size("Size"), yaw};
      const auto& pad = o.Fields.at("Switch").at("Position");
      g.SwitchCenter = {pad[0].get<float>(), pad[2].get<float>()};
      g.SwitchYaw = yaw;
      g.Name = name;
      _gates.push_back(g);
    } else if (o.Type == "LicensePointDeath") {
      // A fail zone is never driven into.
      const Vec2 s = size("Size");
      if (_map.AddBox({at, 0.5f * s, yaw})) _names.push_back(name);
    } else if (o.Type == "CarNPC") {
      // Where traffic cars stand and shuttle (TrafficFootprints) is added below.
    } else if (o.Type == "LicenseFinish") {
      const Vec2 s = size("Size");
      _finish = LevelBayGoal{};
      _finish->Id = static_cast<int>(_bays.size());
      _finish->Bay.Center = at;
      _finish->Bay.Yaw = yaw;
      _finish->Bay.Width = s.x;
      _finish->Bay.Length = s.y;
      _finish->Bay.DirectionRequired = false;
    }
  }
  // Traffic: planned round where it parks and shuttles; its trips are waited for while driving.
  const std::vector<OrientedBox> traffic = TrafficFootprints(level);
  for (std::size_t i = 0; i < traffic.size(); ++i)
    if (_map.AddBox(traffic[i])) _names.push_back("traffic lane " + std::to_string(i));
}

Pose2 LevelMap::StartPose(const CarGeometry& car) const { return car.RearAxleFromCenter(_startCenter, _startYaw); }

void LevelMap::AddSolid(const LevelObstacle& o, const std::string& name) {
  const Footprint f = FootprintOf(o);
  bool added = false;
  if (o.Kind == ObstacleKind::Cone || o.Kind == ObstacleKind::Pillar) {
    // Round things: the size across is their diameter.
    added = _map.AddCircle({f.Frame.Position(), std::max(f.HalfX, f.HalfZ)});
  } else {
    added = _map.AddBox({f.Frame.Position(), {f.HalfX, f.HalfZ}, f.Frame.yaw});
  }
  if (added) _names.push_back(name);
}

void LevelMap::AddEdge(Vec2 a, Vec2 b, Vec2 outward, const std::string& name) {
  const float length = glm::length(b - a);
  if (length < 1e-3f) return;
  const Vec2 along = (b - a) / length;
  OrientedBox box;
  box.Center = 0.5f * (a + b) + outward * (0.5f * kEdgeThickness);
  box.HalfExtents = {0.5f * kEdgeThickness, 0.5f * length};
  box.Yaw = std::atan2(along.x, along.y);
  if (_map.AddBox(box)) _names.push_back(name);
}

void LevelMap::AddSpeedPadJumps(const LevelDefinition& level) {
  struct Zone {
    Footprint F;
    std::string Name;
  };
  std::vector<Zone> zones;
  std::vector<Footprint> pads;
  for (std::size_t i = 0; i < level.Objects.size(); ++i) {
    const LevelObject& o = level.Objects[i];
    if (o.Type != "DeathPoint" && o.Type != "PlatformSpeed") continue;
    const auto& size = o.Fields.at("Size");
    const Footprint f{{o.Position.x, o.Position.z, o.Rotation.y * kDeg}, 0.5f * size[0].get<float>(), 0.5f * size[2].get<float>()};
    if (o.Type == "PlatformSpeed") pads.push_back(f);
    else zones.push_back({f, "Objects[" + std::to_string(i) + "] (DeathPoint)"});
  }
  // A pad squarely before water throws the car across the strip its width sweeps: that strip is a
  // gate, closed to the planner except as the jump; the water beside the strip is never driven on.
  std::vector<std::vector<std::pair<float, float>>> cuts(zones.size());
  for (const Footprint& pad : pads) {
    const Pose2& p = pad.Frame;
    float reach = 0.0f;
    for (std::size_t z = 0; z < zones.size(); ++z) {
      const Pose2& w = zones[z].F.Frame;
      // The zone's sides must run along the pad's heading.
      if (std::fabs(glm::dot(w.Forward(), p.Forward())) < 0.99f) continue;
      const float across = glm::dot(w.Position() - p.Position(), p.Side());
      const float ahead = glm::dot(w.Position() - p.Position(), p.Forward());
      if (ahead <= 0.0f || std::fabs(across) > zones[z].F.HalfX + pad.HalfX) continue;
      reach = std::max(reach, ahead + zones[z].F.HalfZ);
      // The strip across the zone, in the zone's own x.
      const float mid = glm::dot(p.Position() - w.Position(), w.Side());
      cuts[z].emplace_back(zones[z].F.HalfX + mid - pad.HalfX, zones[z].F.HalfX + mid + pad.HalfX);
    }
    if (reach <= pad.HalfZ) continue;
    LevelGate g;
    const float from = pad.HalfZ, half = 0.5f * (reach - from);
    g.Barrier = {p.Local(from + half, 0.0f), {pad.HalfX, half}, p.yaw};
    g.SwitchCenter = p.Local(-pad.HalfZ, 0.0f);
    g.SwitchYaw = WrapAngle(p.yaw);
    g.Pad = true;
    g.Landing = p.Local(reach, 0.0f);
    g.Name = "speed pad jump " + std::to_string(_gates.size());
    _gates.push_back(g);
  }
  for (std::size_t z = 0; z < zones.size(); ++z) {
    const Footprint& f = zones[z].F;
    for (auto [a, b] : Subtract(2.0f * f.HalfX, cuts[z])) {
      const OrientedBox part{f.Frame.Local(0.0f, 0.5f * (a + b) - f.HalfX), {0.5f * (b - a), f.HalfZ}, f.Frame.yaw};
      if (_map.AddBox(part)) _names.push_back(zones[z].Name);
    }
  }
}

void LevelMap::AddRaisedEdges(const LevelDefinition& level) {
  struct Ramp {
    Footprint F;
    std::size_t Index;
    bool Joined = false;
  };
  std::vector<Ramp> ramps;
  for (std::size_t i = 0; i < level.Obstacles.size(); ++i)
    if (level.Obstacles[i].Kind == ObstacleKind::Ramp) ramps.push_back({FootprintOf(level.Obstacles[i]), i});
  // Lifts: platforms whose ride rises, standing on the ground at the start.
  struct Lift {
    Footprint F;
    std::size_t Index;
  };
  std::vector<Lift> lifts;
  for (std::size_t i = 0; i < level.Objects.size(); ++i) {
    const LevelObject& o = level.Objects[i];
    if (o.Type != "CarPlatform" || o.Fields.at("Path").back()[1].get<float>() <= LiftView::kRaised) continue;
    const auto& size = o.Fields.at("Size");
    lifts.push_back({{{o.Position.x, o.Position.z, o.Rotation.y * kDeg}, 0.5f * size[0].get<float>(), 0.5f * size[2].get<float>()}, i});
  }

  // A deck's sides are drops from above and walls from below, except where a ramp's top end meets one
  // (and, once it has risen, where a lift stands against one).
  for (std::size_t i = 0; i < level.Obstacles.size(); ++i) {
    if (level.Obstacles[i].Kind != ObstacleKind::Deck) continue;
    const std::string name = "deck edge of Obstacles[" + std::to_string(i) + "]";
    for (const Side& s : SidesOf(FootprintOf(level.Obstacles[i]))) {
      const float length = glm::length(s.B - s.A);
      if (length < 1e-3f) continue;
      const Vec2 along = (s.B - s.A) / length;
      std::vector<std::pair<float, float>> cuts;
      for (Ramp& r : ramps) {
        const Pose2& p = r.F.Frame;
        // The ramp climbs along its +z: it joins this side when it points into the deck and its
        // top end lies on the side.
        const Vec2 topLeft = p.Local(r.F.HalfZ, -r.F.HalfX), topRight = p.Local(r.F.HalfZ, r.F.HalfX);
        const Vec2 top = 0.5f * (topLeft + topRight);
        if (glm::dot(p.Forward(), s.Outward) > -0.9f) continue;
        if (std::fabs(glm::dot(top - s.A, s.Outward)) > kRampJoin) continue;
        const float t0 = glm::dot(topLeft - s.A, along), t1 = glm::dot(topRight - s.A, along);
        if (std::max(t0, t1) <= 0.0f || std::min(t0, t1) >= length) continue;
        cuts.emplace_back(std::min(t0, t1), std::max(t0, t1));
        r.Joined = true;
      }
      // A lift's side along this one leaves the edge closed until the lift has risen.
      for (const Lift& l : lifts)
        for (const Side& ls : SidesOf(l.F)) {
          if (glm::dot(ls.Outward, s.Outward) > -0.9f || std::fabs(glm::dot(ls.A - s.A, s.Outward)) > kRampJoin) continue;
          const float t0 = std::max(0.0f, std::min(glm::dot(ls.A - s.A, along), glm::dot(ls.B - s.A, along)));
          const float t1 = std::min(length, std::max(glm::dot(ls.A - s.A, along), glm::dot(ls.B - s.A, along)));
          if (t1 <= t0) continue;
          cuts.emplace_back(t0, t1);
          LevelGate g;
          g.Barrier = {s.A + along * (0.5f * (t0 + t1)) + s.Outward * (0.5f * kEdgeThickness),
                       {0.5f * kEdgeThickness, 0.5f * (t1 - t0)}, std::atan2(along.x, along.y)};
          g.SwitchCenter = l.F.Frame.Position();
          g.SwitchYaw = std::atan2(-s.Outward.x, -s.Outward.y);
          g.Lift = true;
          g.Name = "lift Objects[" + std::to_string(l.Index) + "] (CarPlatform)";
          _gates.push_back(g);
        }
      for (auto [a, b] : Subtract(length, cuts)) AddEdge(s.A + along * a, s.A + along * b, s.Outward, name);
    }
  }
  // A ramp is left and entered only over its low end (and its top end where a deck takes over).
  for (const Ramp& r : ramps) {
    const std::string name = "ramp edge of Obstacles[" + std::to_string(r.Index) + "]";
    const std::vector<Side> sides = SidesOf(r.F);
    // A ramp's top end over a pad's jump is the lip the car flies off: the jump's gate covers it.
    const Vec2 lip = 0.5f * (sides[0].A + sides[0].B);
    const bool jumpLip = std::any_of(_gates.begin(), _gates.end(), [&](const LevelGate& g) {
      if (!g.Pad) return false;
      const Vec2 d = lip - g.Barrier.Center;
      const Vec2 along = HeadingVector(g.Barrier.Yaw);
      return std::fabs(glm::dot(d, along)) <= g.Barrier.HalfExtents.y && std::fabs(glm::dot(d, SideVector(g.Barrier.Yaw))) <= g.Barrier.HalfExtents.x;
    });
    if (!r.Joined && !jumpLip) AddEdge(sides[0].A, sides[0].B, sides[0].Outward, name);
    AddEdge(sides[2].A, sides[2].B, sides[2].Outward, name);
    AddEdge(sides[3].A, sides[3].B, sides[3].Outward, name);
  }
}

}  // namespace autopilot
