#include "autopilot/hybrid_a_star_planner.hpp"

#include "autopilot/holonomic_heuristic.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <queue>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace autopilot {

const char* ToString(PlanStatus status) {
  switch (status) {
    case PlanStatus::Found: return "found";
    case PlanStatus::StartBlocked: return "start blocked";
    case PlanStatus::GoalBlocked: return "goal blocked";
    case PlanStatus::Unreachable: return "unreachable";
    case PlanStatus::SearchLimit: return "search limit";
  }
  return "unknown";
}

namespace {

constexpr float kHuge = std::numeric_limits<float>::max();

// The margin the car must keep at a point: the configured one, except close to a start or goal
// that has less room. There the smaller margin holds within one recovery distance (a car parked
// tight against a wall must first drive along it), then grows back linearly over another.
struct MarginField {
  float Full = 0.0f;
  float AtStart = 0.0f;
  float AtGoal = 0.0f;
  float Recovery = 0.0f;
  Vec2 Start{0.0f};
  Vec2 Goal{0.0f};

  float Near(float base, float distance) const {
    if (base >= Full) return Full;
    if (Recovery <= 0.0f) return distance > 0.0f ? Full : base;
    return base + (Full - base) * std::clamp(distance / Recovery - 1.0f, 0.0f, 1.0f);
  }
  float At(Vec2 p) const {
    return std::min({Full, Near(AtStart, glm::length(p - Start)), Near(AtGoal, glm::length(p - Goal))});
  }
};

// Margin to use around a pose: `full` when it has that much room, else a little less than it has
// (so that driving straight on along a wall stays clear of rounding), or -1 when it collides even
// without one.
float FeasibleMargin(const CollisionChecker& checker, const Pose2& pose, float full) {
  if (checker.IsFree(pose, full)) return full;
  if (!checker.IsFree(pose, 0.0f)) return -1.0f;
  float lo = 0.0f, hi = full;
  for (int i = 0; i < 10; ++i) {
    const float mid = 0.5f * (lo + hi);
    (checker.IsFree(pose, mid) ? lo : hi) = mid;
  }
  return std::max(0.0f, lo - 0.02f);
}

// One driven piece of a path: from a pose along an arc for a signed length.
struct Motion {
  Pose2 From;
  float Curvature = 0.0f;
  float Length = 0.0f;
};

struct Node {
  Pose2 Pose;
  float G = 0.0f;
  int Parent = -1;
  int Steer = 0;     // index into the steering samples
  int Direction = 0; // +1 forward, -1 reverse in the search's own time, 0 for a root
};

struct OpenItem {
  float F;
  int Node;
  bool operator>(const OpenItem& o) const { return F != o.F ? F > o.F : Node > o.Node; }
};

enum class StepResult { Running, Found, Exhausted };

// One Hybrid A* search from root poses towards target poses (same position, one or two headings).
// A backward search runs from the goal to the start: the car drives its motions the other way, so
// its forward motions are the car's reverse ones and are costed so.
class Search {
public:
  Search(const CollisionChecker& checker, const PlannerConfig& config, const MarginField& margin,
         std::vector<Pose2> roots, std::vector<Pose2> targets, float positionTolerance, float headingTolerance,
         bool backward)
      : _checker(checker), _config(config), _margin(margin), _targets(std::move(targets)),
        _positionTolerance(positionTolerance), _headingTolerance(headingTolerance), _backward(backward),
        _maxSteer(checker.Car().MaxSteer * std::clamp(config.SteerUsage, 0.1f, 1.0f)),
        _radius(checker.Car().Wheelbase / std::tan(_maxSteer)),
        _holonomic(checker.Grid(), std::min(checker.Car().Width * 0.5f, checker.Car().RearOverhang) +
                                       std::min(margin.AtGoal, margin.AtStart)) {
    const int samples = std::max(1, config.SteerSamples);
    for (int i = 0; i < samples; ++i) {
      const float steer = samples == 1 ? 0.0f : -_maxSteer + 2.0f * _maxSteer * i / (samples - 1);
      _steers.push_back(steer);
      _curvatures.push_back(checker.Car().CurvatureForSteer(steer));
    }
    const WorldMap& map = checker.Map();
    _boundsMin = map.BoundsMin();
    _nx = static_cast<std::int64_t>(std::ceil((map.BoundsMax().x - _boundsMin.x) / config.XyResolution)) + 1;
    if (!_holonomic.Compute(_targets.front().Position())) return;
    for (const Pose2& root : roots) {
      if (!_holonomic.Reachable(root.Position())) continue;
      Node first;
      first.Pose = root;
      first.Steer = static_cast<int>(_steers.size()) / 2;
      _nodes.push_back(first);
      const int index = static_cast<int>(_nodes.size()) - 1;
      _open.push({Heuristic(root), index});
      _best[Key(root)] = index;
    }
  }

  int Expansions() const { return _expansions; }
  int Shots() const { return _shots; }

  // Expands one node; on Found the motions of the path are ready in driving order.
  StepResult Step() {
    while (!_open.empty()) {
      const OpenItem item = _open.top();
      _open.pop();
      const Node node = _nodes[item.Node];
      const std::int64_t key = Key(node.Pose);
      if (!_closed.insert(key).second) continue;
      if (AtTarget(node.Pose)) {
        Finish(item.Node, nullptr);
        return StepResult::Found;
      }
      ++_expansions;
      const float distance = glm::length(node.Pose.Position() - _targets.front().Position());
      if (distance <= _config.ShotDistance || _expansions % std::max(1, _config.ShotInterval) == 1) {
        ++_shots;
        RsPath shot;
        if (Shoot(node, shot)) {
          Finish(item.Node, &shot);
          return StepResult::Found;
        }
      }
      Expand(item.Node);
      return StepResult::Running;
    }
    return StepResult::Exhausted;
  }

  // The path found, as motions in the car's driving order from the start.
  const std::vector<Motion>& Motions() const { return _motions; }

private:
  std::int64_t Key(const Pose2& p) const {
    const auto ix = static_cast<std::int64_t>(std::floor((p.x - _boundsMin.x) / _config.XyResolution));
    const auto iz = static_cast<std::int64_t>(std::floor((p.z - _boundsMin.y) / _config.XyResolution));
    const int bins = std::max(1, _config.YawBins);
    int bin = static_cast<int>(std::floor((WrapAngle(p.yaw) + engine::kPi) / (2.0f * engine::kPi) * bins));
    bin = std::clamp(bin, 0, bins - 1);
    return (iz * _nx + ix) * bins + bin;
  }

  float Heuristic(const Pose2& p) const {
    float rs = kHuge;
    for (const Pose2& t : _targets) rs = std::min(rs, ReedsSheppDistance(p, t, _radius));
    const float holonomic = _holonomic.Cost(p.Position());
    if (holonomic == kHuge) return kHuge;
    return _config.HeuristicWeight * std::max(rs, holonomic);
  }

  bool AtTarget(const Pose2& p) const {
    if (glm::length(p.Position() - _targets.front().Position()) > _positionTolerance) return false;
    for (const Pose2& t : _targets)
      if (std::fabs(WrapAngle(p.yaw - t.yaw)) <= _headingTolerance) return true;
    return false;
  }

  // Cost of driving `length` metres in the search's direction `direction`.
  float DriveCost(int direction, float length) const {
    const bool carReverses = _backward ? direction > 0 : direction < 0;
    return length * (carReverses ? _config.ReverseCost : 1.0f);
  }

  // Whether the car may drive in the search's direction `direction` at all.
  bool Allowed(int direction) const {
    const bool carReverses = _backward ? direction > 0 : direction < 0;
    return carReverses ? _config.AllowReverse : _config.AllowForward;
  }

  // Checks the poses along an arc from `from`. Where the car has room, the grid's slack says how
  // far ahead no check is needed.
  bool ArcFree(const Pose2& from, float curvature, float signedLength) const {
    const float length = std::fabs(signedLength);
    const float sign = signedLength < 0.0f ? -1.0f : 1.0f;
    // The box's middle moves at most this much faster than the rear axle.
    const float spread = 1.0f + std::fabs(curvature) * std::fabs(_checker.Car().CenterOffset());
    float d = 0.0f;
    Pose2 p = from;
    while (d < length) {
      const float skip = _checker.Slack(p, _margin.Full) / spread;
      d = std::min(length, d + std::max(_config.CollisionStep, skip));
      p = AdvanceArc(from, curvature, sign * d);
      if (!_checker.IsFree(p, _margin.At(p.Position()))) return false;
    }
    return true;
  }

  void Expand(int index) {
    const float maxSteer = std::max(1e-3f, _maxSteer);
    for (int direction : {1, -1}) {
      if (!Allowed(direction)) continue;
      for (int s = 0; s < static_cast<int>(_steers.size()); ++s) {
        const Node& parent = _nodes[index];
        const float signedLength = direction * _config.StepLength;
        const Pose2 pose = AdvanceArc(parent.Pose, _curvatures[s], signedLength);
        const std::int64_t key = Key(pose);
        if (_closed.count(key)) continue;
        float cost = DriveCost(direction, _config.StepLength);
        cost += _config.SteerCost * _config.StepLength * std::fabs(_steers[s]) / maxSteer;
        if (parent.Direction != 0 && parent.Direction != direction) cost += _config.SwitchCost;
        else cost += _config.SteerChangeCost * std::fabs(_steers[s] - _steers[parent.Steer]) / (2.0f * maxSteer);
        const float g = parent.G + cost;
        const auto found = _best.find(key);
        if (found != _best.end() && _nodes[found->second].G <= g) continue;
        if (!ArcFree(parent.Pose, _curvatures[s], signedLength)) continue;
        const float h = Heuristic(pose);
        if (h == kHuge) continue;
        Node child;
        child.Pose = pose;
        child.G = g;
        child.Parent = index;
        child.Steer = s;
        child.Direction = direction;
        _nodes.push_back(child);
        const int childIndex = static_cast<int>(_nodes.size()) - 1;
        _best[key] = childIndex;
        _open.push({g + h, childIndex});
      }
    }
  }

  float ShotCost(const RsPath& path, int arrivalDirection) const {
    float cost = 0.0f;
    int previous = arrivalDirection;
    for (int i = 0; i < path.Count; ++i) {
      const RsSegment& s = path.Segments[i];
      const int direction = s.Length < 0.0f ? -1 : 1;
      const float length = std::fabs(s.Length);
      cost += DriveCost(direction, length);
      if (s.Kind != 'S') cost += _config.SteerCost * length;
      if (previous != 0 && previous != direction) cost += _config.SwitchCost;
      previous = direction;
    }
    return cost;
  }

  float KindCurvature(char kind) const { return kind == 'L' ? 1.0f / _radius : kind == 'R' ? -1.0f / _radius : 0.0f; }

  bool Shoot(const Node& node, RsPath& out) const {
    std::vector<std::pair<float, RsPath>> candidates;
    for (const Pose2& target : _targets)
      for (const RsPath& p : ReedsSheppPaths(node.Pose, target, _radius)) {
        bool allowed = true;
        for (int i = 0; i < p.Count; ++i) allowed = allowed && Allowed(p.Segments[i].Length < 0.0f ? -1 : 1);
        if (allowed) candidates.push_back({ShotCost(p, node.Direction), p});
      }
    const std::size_t keep = std::min(candidates.size(), static_cast<std::size_t>(std::max(1, _config.ShotCandidates)));
    std::partial_sort(candidates.begin(), candidates.begin() + keep, candidates.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t c = 0; c < keep; ++c) {
      const RsPath& path = candidates[c].second;
      Pose2 p = node.Pose;
      bool free = true;
      for (int i = 0; i < path.Count && free; ++i) {
        const float k = KindCurvature(path.Segments[i].Kind);
        free = ArcFree(p, k, path.Segments[i].Length);
        p = AdvanceArc(p, k, path.Segments[i].Length);
      }
      if (free) {
        out = path;
        return true;
      }
    }
    return false;
  }

  // Collects the motions from a root to node `index`, then the shot; a backward search's motions
  // are turned round so that they run from the start to the goal.
  void Finish(int index, const RsPath* shot) {
    std::vector<int> chain;
    for (int i = index; i >= 0; i = _nodes[i].Parent) chain.push_back(i);
    std::reverse(chain.begin(), chain.end());
    _motions.clear();
    for (std::size_t i = 1; i < chain.size(); ++i) {
      const Node& n = _nodes[chain[i]];
      _motions.push_back({_nodes[n.Parent].Pose, _curvatures[n.Steer], n.Direction * _config.StepLength});
    }
    if (shot) {
      Pose2 p = _nodes[index].Pose;
      for (int i = 0; i < shot->Count; ++i) {
        const float k = KindCurvature(shot->Segments[i].Kind);
        _motions.push_back({p, k, shot->Segments[i].Length});
        p = AdvanceArc(p, k, shot->Segments[i].Length);
      }
    }
    if (!_backward) return;
    // Driving a motion backwards: start where it ended, same curvature, opposite length.
    std::vector<Motion> turned;
    for (auto it = _motions.rbegin(); it != _motions.rend(); ++it)
      turned.push_back({AdvanceArc(it->From, it->Curvature, it->Length), it->Curvature, -it->Length});
    _motions = std::move(turned);
  }

  const CollisionChecker& _checker;
  const PlannerConfig& _config;
  const MarginField& _margin;
  std::vector<Pose2> _targets;
  float _positionTolerance;
  float _headingTolerance;
  bool _backward;
  float _maxSteer;
  float _radius;
  HolonomicHeuristic _holonomic;
  std::vector<float> _steers;
  std::vector<float> _curvatures;
  Vec2 _boundsMin{0.0f};
  std::int64_t _nx = 1;
  std::vector<Node> _nodes;
  std::priority_queue<OpenItem, std::vector<OpenItem>, std::greater<OpenItem>> _open;
  std::unordered_map<std::int64_t, int> _best;
  std::unordered_set<std::int64_t> _closed;
  int _expansions = 0;
  int _shots = 0;
  std::vector<Motion> _motions;
};

PlannedPath ToPath(const std::vector<Motion>& motions, float spacing) {
  PlannedPath path;
  for (const Motion& m : motions) path.AppendArc(m.From, m.Curvature, m.Length, spacing);
  return path;
}

}  // namespace

HybridAStarPlanner::HybridAStarPlanner(const CollisionChecker& checker, PlannerConfig config)
    : _checker(checker), _config(config) {
  _config.XyResolution = std::max(0.05f, _config.XyResolution);
  _config.StepLength = std::max(_config.StepLength, 1.5f * _config.XyResolution);
  _config.CollisionStep = std::clamp(_config.CollisionStep, 0.02f, _config.StepLength);
  _config.PathSpacing = std::max(0.01f, _config.PathSpacing);
  _config.Margin = std::max(0.0f, _config.Margin);
}

PlanResult HybridAStarPlanner::Plan(const Pose2& start, const PlanGoal& goal) const {
  PlanResult result;
  MarginField margin;
  margin.Full = _config.Margin;
  margin.Start = start.Position();
  margin.Goal = goal.Pose.Position();
  margin.Recovery = std::max(0.0f, _config.MarginRecovery);
  margin.AtStart = FeasibleMargin(_checker, start, _config.Margin);
  if (margin.AtStart < 0.0f) {
    result.Status = PlanStatus::StartBlocked;
    return result;
  }
  std::vector<Pose2> goals;
  margin.AtGoal = -1.0f;
  for (int side = 0; side < (goal.EitherHeading ? 2 : 1); ++side) {
    const Pose2 g{goal.Pose.x, goal.Pose.z, WrapAngle(goal.Pose.yaw + side * engine::kPi)};
    const float m = FeasibleMargin(_checker, g, _config.Margin);
    if (m < 0.0f) continue;
    goals.push_back(g);
    margin.AtGoal = std::max(margin.AtGoal, m);
  }
  if (goals.empty()) {
    result.Status = PlanStatus::GoalBlocked;
    return result;
  }
  // Searching from both ends at once: whichever end is boxed in (a garage, a tight bay), the
  // search from the other, open end usually reaches it with a Reeds-Shepp shot early.
  Search forward(_checker, _config, margin, {start}, goals, goal.PositionTolerance, goal.HeadingTolerance, false);
  Search backward(_checker, _config, margin, goals, {start}, goal.PositionTolerance, goal.HeadingTolerance, true);
  Search* searches[2] = {&forward, &backward};
  result.Status = PlanStatus::SearchLimit;
  for (int turn = 0; forward.Expansions() + backward.Expansions() < _config.MaxExpansions; ++turn) {
    Search& s = *searches[turn & 1];
    const StepResult step = s.Step();
    if (step == StepResult::Found) {
      result.Status = PlanStatus::Found;
      result.Path = ToPath(s.Motions(), _config.PathSpacing);
      break;
    }
    // Either search running dry means every pose reachable from its end was tried.
    if (step == StepResult::Exhausted) {
      result.Status = PlanStatus::Unreachable;
      break;
    }
  }
  result.Expansions = forward.Expansions() + backward.Expansions();
  result.Shots = forward.Shots() + backward.Shots();
  return result;
}

}  // namespace autopilot
