#include "level_generator/level_rules.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "level_generator/level_traffic.hpp"

namespace {
constexpr double kDeg = 3.14159265358979323846 / 180.0;
// Metres along the lane: the stop line lies this far ahead of the car's front at the start, is
// this deep, and keeps this much room before the car's front comes back towards it; a car waiting
// at it stands this far clear of a crossing or a deck's edge behind it.
constexpr double kLightAhead = 3.0;
constexpr double kLineDepth = 0.6;
constexpr double kLineRoom = 1.5;
constexpr double kWaitClear = 0.5;
// The signal check is this deep and ends this far before the car's front where the turn begins;
// its near edge keeps this far from the car's front at the start and beyond a stop line.
constexpr double kCheckDepth = 2.0;
constexpr double kCheckGap = 0.5;
constexpr double kCheckAhead = 1.0;
constexpr double kCheckAfterLine = 1.0;
// The light's post stands beside the stop line's end, this far beyond it (the farther the better
// to read from the driver's seat), and this far from every pose of the route.
constexpr double kPostAhead[] = {4.0, 3.0, 2.0, 1.0};
constexpr double kPostClearance = 0.7;
constexpr double kTriggerHeight = 2.0;
constexpr double kNone = kNoCrossing;

// Which of the last levels carry which: lights on lots, streets and decks, checks at left and right turns.
const std::map<int, LevelRules> kRules = {
    {153, {.Light = true, .SignalCheck = true}},
    {158, {.Light = true}},
    {162, {.SignalCheck = true}},
    {164, {.Light = true}},
    {168, {.Light = true}},
    {170, {.Light = true}},
    {171, {.SignalCheck = true}},
    {172, {.Light = true, .SignalCheck = true}},
    {176, {.SignalCheck = true}},
    {179, {.SignalCheck = true}},
    {180, {.Light = true, .SignalCheck = true}},
};

/// Where the car's front goes along the route, in z, and the turn into the first bay.
struct RouteHeads {
  double Start = 0.0;          // at the start
  double AfterFirst = 1e9;     // lowest once the first straight run has ended
  bool ForwardTurn = false;    // the run ends in a forward turn into the first bay
  bool TurnRight = false;
  double TurnZ = 0.0;          // where that turn begins
  double AfterTurn = 1e9;      // lowest from that turn on
  std::vector<Rect2> Bodies;   // every body pose, a few centimetres apart
};

RouteHeads FollowRoute(const LevelDefinition& level, const DesignCar& car) {
  const LevelFeasibility f(level, car);
  const double ahead = car.RearAxle + car.Length / 2.0;
  const auto head = [&](const CarPose& p) { return p.Z + std::cos(p.Yaw * kDeg) * ahead; };
  RouteHeads h;
  CarPose pose = f.StartPose();
  h.Start = head(pose);
  h.Bodies.push_back(f.Body(pose));
  const std::vector<LevelRouteMove>& route = level.Route;
  if (route.size() > 1 && route[1].Gear == CarEnum::CurrentGear::D && route[1].Turn != 0.0f) {
    h.ForwardTurn = true;
    h.TurnRight = route[1].Turn > 0.0f;  // a growing yaw turns towards +x, the car's right
  }
  for (std::size_t i = 0; i < route.size(); ++i) {
    const LevelRouteMove& m = route[i];
    if (m.Gear == CarEnum::CurrentGear::P) continue;
    if (i == 1) h.TurnZ = head(pose);
    const int steps = std::max(1, static_cast<int>(std::ceil(std::max(m.Distance / 0.1, std::fabs(m.Turn) / 1.0))));
    for (int k = 0; k <= steps; ++k) {
      const CarPose p = LevelFeasibility::Advance(pose, m, double(k) / steps);
      h.Bodies.push_back(f.Body(p));
      if (i >= 1 || k == steps) h.AfterFirst = std::min(h.AfterFirst, head(p));
      if (i >= 1) h.AfterTurn = std::min(h.AfterTurn, head(p));
    }
    pose = LevelFeasibility::Advance(pose, m, 1.0);
  }
  return h;
}

// The near edge of the stop line: ahead of the start, and far enough on that the car waiting at
// it stands clear of a crossing and on the deck.
double LineNear(double startHead, double crossingFar, double deckZ0, const DesignCar& car) {
  return std::max({startHead + kLightAhead, crossingFar + car.Length + kWaitClear, deckZ0 + car.Length + kWaitClear});
}

// The near edge of the signal check: ahead of the start, beyond the crossing and the stop line.
double CheckNear(double startHead, double crossingFar, double lineFar) {
  return std::max({startHead + kCheckAhead, crossingFar + kWaitClear, lineFar + kCheckAfterLine});
}

// A band across the way from z0 to z1: on each side of the aisle out to the wall where no slot
// reaches it, else to the aisle's edge.
Rect2 Across(const RuleLot& lot, double z0, double z1) {
  const auto edge = [&](double wall, double aisle) {
    const Rect2 half{(wall + aisle) / 2.0, (z0 + z1) / 2.0, std::fabs(wall - aisle) / 2.0, (z1 - z0) / 2.0, 0.0};
    const bool free = std::none_of(lot.Slots.begin(), lot.Slots.end(),
                                   [&](const Rect2& s) { return LevelFeasibility::Overlap(half, s, 0.2); });
    return free ? wall : aisle;
  };
  const double left = edge(lot.X0 + 0.05, -lot.AisleHalf + 0.1), right = edge(lot.X1 - 0.05, lot.AisleHalf - 0.1);
  return {(left + right) / 2.0, (z0 + z1) / 2.0, (right - left) / 2.0, (z1 - z0) / 2.0, 0.0};
}

bool Touches(const Rect2& r, const std::vector<Rect2>& others, double clearance) {
  return std::any_of(others.begin(), others.end(), [&](const Rect2& o) { return LevelFeasibility::Overlap(r, o, clearance); });
}

// A post beside the right end of the stop line (the left end when the right has no room), clear of
// the route, the slots, the obstacles and the traffic's places.
bool PlacePost(const RuleLot& lot, const RouteHeads& heads, const Rect2& line, Rect2& post) {
  for (int side : {1, -1})
    for (double ahead : kPostAhead) {
      post = {line.X + side * (line.HalfX - 0.7), line.Z + line.HalfZ + ahead, 0.3, 0.3, 0.0};
      if (post.X - post.HalfX < lot.X0 + 0.1 || post.X + post.HalfX > lot.X1 - 0.1) continue;
      if (Touches(post, heads.Bodies, kPostClearance) || Touches(post, lot.Slots, 0.2) || Touches(post, lot.Obstacles, 0.15) ||
          Touches(post, lot.Reserved, 0.2))
        continue;
      return true;
    }
  return false;
}

engine::Vec3 At(double x, double y, double z) { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }
}  // namespace

LevelRules RulesOf(int level) {
  const auto it = kRules.find(level);
  return it == kRules.end() ? LevelRules{} : it->second;
}

int LightPhaseSeconds(int level) { return 5 + level % 3; }

double RulesStartLimit(const LevelRules& rules, const LevelDefinition& level, const DesignCar& car, double crossingFarAhead) {
  const RouteHeads h = FollowRoute(level, car);
  // Every bound below moves with the start: measure them from a start at 0.
  const double start = level.CarPosition.z - car.RearAxle;
  const double head = h.Start - start, crossing = crossingFarAhead;
  double limit = 1e9;
  const double lineFar = LineNear(head, crossing, kNone, car) + kLineDepth;
  if (rules.Light) limit = std::min(limit, h.AfterFirst - kLineRoom - lineFar);
  if (rules.SignalCheck && h.ForwardTurn)
    limit = std::min(limit, h.TurnZ - kCheckGap - kCheckDepth - CheckNear(head, crossing, rules.Light ? lineFar : kNone));
  return limit;
}

bool PlaceRuleObjects(const LevelRules& rules, RuleLot& lot, LevelDefinition& level, const DesignCar& car) {
  const RouteHeads h = FollowRoute(level, car);
  const double y = lot.DeckHeight, deck = lot.DeckHeight > 0.0 ? lot.DeckZ0 : kNone;
  double lineFar = kNone;
  if (rules.Light) {
    const double near = LineNear(h.Start, lot.CrossingFar, deck, car);
    lineFar = near + kLineDepth;
    if (lineFar > h.AfterFirst - kLineRoom) return false;
    const Rect2 line = Across(lot, near, lineFar);
    Rect2 post;
    if (!PlacePost(lot, h, line, post)) return false;
    // The lamps face the light's +z: turned round, they face the car coming up the lane.
    level.Objects.push_back(TypedObject(
        "TrafficLight", At(post.X, y, post.Z), 180.0f,
        {{"TimeTraffic", LightPhaseSeconds(level.Level)},
         {"StopLine", {{"Position", FilePoint(line.X, y, line.Z)}, {"Size", FilePoint(2.0 * line.HalfX, kTriggerHeight, kLineDepth)}}}}));
    lot.Reserved.push_back(line);
    lot.Reserved.push_back(post);
  }
  if (rules.SignalCheck) {
    if (!h.ForwardTurn) return false;
    const double far = h.TurnZ - kCheckGap, near = far - kCheckDepth;
    // The car's front crosses it once, on its way into the turn, and never comes back to it.
    if (near < CheckNear(h.Start, lot.CrossingFar, lineFar) || near < deck + kWaitClear || h.AfterTurn < far + 0.3) return false;
    const Rect2 check = Across(lot, near, far);
    level.Objects.push_back(TypedObject("SignalCheck", At(check.X, y, check.Z), 0.0f,
                                        {{"LightType", h.TurnRight ? "Right" : "Left"},
                                         {"Size", FilePoint(2.0 * check.HalfX, kTriggerHeight, kCheckDepth)}}));
    lot.Reserved.push_back(check);
  }
  return true;
}
