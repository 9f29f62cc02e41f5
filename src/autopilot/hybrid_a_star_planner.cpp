#include "autopilot/hybrid_a_star_planner.hpp"

#include "autopilot/holonomic_heuristic.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <queue>
#include <unordered_map>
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
// that has less room, from where it grows back linearly.
struct MarginField {
  float Full = 0.0f;
  float AtStart = 0.0f;
  float AtGoal = 0.0f;
  float Slope = 0.0f;
  Vec2 Goal{0.0f};

  float At(Vec2 p, float travelled) const {
    return std::min({Full, AtStart + Slope * travelled, AtGoal + Slope * glm::length(p - Goal)});
  }
};

// Largest margin (up to `full`) the pose has, or -1 when it collides even without one.
float FeasibleMargin(const CollisionChecker& checker, const Pose2& pose, float full) {
  if (checker.IsFree(pose, full)) return full;
  if (!checker.IsFree(pose, 0.0f)) return -1.0f;
  float lo = 0.0f, hi = full;
  for (int i = 0; i < 10; ++i) {
    const float mid = 0.5f * (lo + hi);
    (checker.IsFree(pose, mid) ? lo : hi) = mid;
  }
  return lo;
}

struct Node {
  Pose2 Pose;
  float G = 0.0f;
  // Metres driven from the start, for the margin near the start.
  float Travelled = 0.0f;
  int Parent = -1;
  int Steer = 0;     // index into the steering samples
  int Direction = 0; // +1 forward, -1 reverse, 0 for the start
};

struct OpenItem {
  float F;
  int Node;
  bool operator>(const OpenItem& o) const { return F != o.F ? F > o.F : Node > o.Node; }
};

class Search {
public:
  Search(const CollisionChecker& checker, const PlannerConfig& config, const PlanGoal& goal, const MarginField& margin)
      : _checker(checker), _config(config), _goal(goal), _margin(margin),
        _maxSteer(checker.Car().MaxSteer * std::clamp(config.SteerUsage, 0.1f, 1.0f)),
        _radius(checker.Car().Wheelbase / std::tan(_maxSteer)),
        _holonomic(checker.Grid(), std::min(checker.Car().Width * 0.5f, checker.Car().RearOverhang) +
                                       std::min(margin.AtGoal, margin.AtStart)) {
    const CarGeometry& car = checker.Car();
    const int samples = std::max(1, config.SteerSamples);
    for (int i = 0; i < samples; ++i) {
      const float steer = samples == 1 ? 0.0f : -_maxSteer + 2.0f * _maxSteer * i / (samples - 1);
      _steers.push_back(steer);
      _curvatures.push_back(car.CurvatureForSteer(steer));
    }
    _goalYaws.push_back(goal.Pose.yaw);
    if (goal.EitherHeading) _goalYaws.push_back(WrapAngle(goal.Pose.yaw + engine::kPi));
    const WorldMap& map = checker.Map();
    _boundsMin = map.BoundsMin();
    _nx = static_cast<std::int64_t>(std::ceil((map.BoundsMax().x - _boundsMin.x) / config.XyResolution)) + 1;
  }

  PlanResult Run(const Pose2& start) {
    PlanResult result;
    if (!_holonomic.Compute(_goal.Pose.Position()) || !_holonomic.Reachable(start.Position())) {
      result.Status = PlanStatus::Unreachable;
      return result;
    }
    Node first;
    first.Pose = start;
    first.Steer = static_cast<int>(_steers.size()) / 2;
    _nodes.push_back(first);
    _open.push({Heuristic(start), 0});
    _best[Key(start)] = 0;
    while (!_open.empty()) {
      const OpenItem item = _open.top();
      _open.pop();
      const Node node = _nodes[item.Node];
      const std::int64_t key = Key(node.Pose);
      if (_closed.count(key)) continue;
      _closed[key] = item.Node;
      if (AtGoal(node.Pose)) {
        result.Status = PlanStatus::Found;
        result.Path = Reconstruct(item.Node);
        break;
      }
      if (result.Expansions >= _config.MaxExpansions) {
        result.Status = PlanStatus::SearchLimit;
        break;
      }
      ++result.Expansions;
      const float distance = glm::length(node.Pose.Position() - _goal.Pose.Position());
      if (distance <= _config.ShotDistance || result.Expansions % std::max(1, _config.ShotInterval) == 1) {
        ++result.Shots;
        RsPath shot;
        if (Shoot(node, shot)) {
          result.Status = PlanStatus::Found;
          result.Path = Reconstruct(item.Node);
          result.Path.AppendPath(shot.Sample(node.Pose, _radius, _config.PathSpacing));
          break;
        }
      }
      Expand(item.Node);
    }
    if (_open.empty() && result.Status != PlanStatus::Found) result.Status = PlanStatus::Unreachable;
    return result;
  }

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
    for (float yaw : _goalYaws) {
      const Pose2 g{_goal.Pose.x, _goal.Pose.z, yaw};
      rs = std::min(rs, ReedsSheppDistance(p, g, _radius));
    }
    const float holonomic = _holonomic.Cost(p.Position());
    if (holonomic == kHuge) return kHuge;
    return _config.HeuristicWeight * std::max(rs, holonomic);
  }

  bool AtGoal(const Pose2& p) const {
    if (glm::length(p.Position() - _goal.Pose.Position()) > _goal.PositionTolerance) return false;
    for (float yaw : _goalYaws)
      if (std::fabs(WrapAngle(p.yaw - yaw)) <= _goal.HeadingTolerance) return true;
    return false;
  }

  // Checks the poses along an arc from `from`; `travelled` is the distance driven before it.
  bool ArcFree(const Pose2& from, float curvature, float signedLength, float travelled) const {
    const float length = std::fabs(signedLength);
    const int steps = std::max(1, static_cast<int>(std::ceil(length / _config.CollisionStep)));
    const float sign = signedLength < 0.0f ? -1.0f : 1.0f;
    for (int i = 1; i <= steps; ++i) {
      const float d = length * i / steps;
      const Pose2 p = AdvanceArc(from, curvature, sign * d);
      if (!_checker.IsFree(p, _margin.At(p.Position(), travelled + d))) return false;
    }
    return true;
  }

  void Expand(int index) {
    const float maxSteer = std::max(1e-3f, _maxSteer);
    for (int direction : {1, -1}) {
      for (int s = 0; s < static_cast<int>(_steers.size()); ++s) {
        const Node& parent = _nodes[index];
        const float signedLength = direction * _config.StepLength;
        const Pose2 pose = AdvanceArc(parent.Pose, _curvatures[s], signedLength);
        const std::int64_t key = Key(pose);
        if (_closed.count(key)) continue;
        float cost = _config.StepLength * (direction < 0 ? _config.ReverseCost : 1.0f);
        cost += _config.SteerCost * _config.StepLength * std::fabs(_steers[s]) / maxSteer;
        if (parent.Direction != 0 && parent.Direction != direction) cost += _config.SwitchCost;
        else cost += _config.SteerChangeCost * std::fabs(_steers[s] - _steers[parent.Steer]) / (2.0f * maxSteer);
        const float g = parent.G + cost;
        const auto found = _best.find(key);
        if (found != _best.end() && _nodes[found->second].G <= g) continue;
        if (!ArcFree(parent.Pose, _curvatures[s], signedLength, parent.Travelled)) continue;
        const float h = Heuristic(pose);
        if (h == kHuge) continue;
        Node child;
        child.Pose = pose;
        child.G = g;
        child.Travelled = parent.Travelled + _config.StepLength;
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
      cost += length * (direction < 0 ? _config.ReverseCost : 1.0f);
      if (s.Kind != 'S') cost += _config.SteerCost * length;
      if (previous != 0 && previous != direction) cost += _config.SwitchCost;
      previous = direction;
    }
    return cost;
  }

  bool Shoot(const Node& node, RsPath& out) const {
    std::vector<std::pair<float, RsPath>> candidates;
    for (float yaw : _goalYaws) {
      const Pose2 goal{_goal.Pose.x, _goal.Pose.z, yaw};
      for (const RsPath& p : ReedsSheppPaths(node.Pose, goal, _radius))
        candidates.push_back({ShotCost(p, node.Direction), p});
    }
    const std::size_t keep = std::min(candidates.size(), static_cast<std::size_t>(std::max(1, _config.ShotCandidates)));
    std::partial_sort(candidates.begin(), candidates.begin() + keep, candidates.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t c = 0; c < keep; ++c) {
      const RsPath& path = candidates[c].second;
      Pose2 p = node.Pose;
      float travelled = node.Travelled;
      bool free = true;
      for (int i = 0; i < path.Count && free; ++i) {
        const RsSegment& s = path.Segments[i];
        const float k = s.Kind == 'L' ? 1.0f / _radius : s.Kind == 'R' ? -1.0f / _radius : 0.0f;
        free = ArcFree(p, k, s.Length, travelled);
        p = AdvanceArc(p, k, s.Length);
        travelled += std::fabs(s.Length);
      }
      if (free) {
        out = path;
        return true;
      }
    }
    return false;
  }

  PlannedPath Reconstruct(int index) const {
    std::vector<int> chain;
    for (int i = index; i >= 0; i = _nodes[i].Parent) chain.push_back(i);
    std::reverse(chain.begin(), chain.end());
    PlannedPath path;
    for (std::size_t i = 1; i < chain.size(); ++i) {
      const Node& n = _nodes[chain[i]];
      const Node& parent = _nodes[n.Parent];
      path.AppendArc(parent.Pose, _curvatures[n.Steer], n.Direction * _config.StepLength, _config.PathSpacing);
    }
    return path;
  }

  const CollisionChecker& _checker;
  const PlannerConfig& _config;
  const PlanGoal& _goal;
  MarginField _margin;
  float _maxSteer;
  float _radius;
  HolonomicHeuristic _holonomic;
  std::vector<float> _steers;
  std::vector<float> _curvatures;
  std::vector<float> _goalYaws;
  Vec2 _boundsMin{0.0f};
  std::int64_t _nx = 1;
  std::vector<Node> _nodes;
  std::priority_queue<OpenItem, std::vector<OpenItem>, std::greater<OpenItem>> _open;
  std::unordered_map<std::int64_t, int> _best;
  std::unordered_map<std::int64_t, int> _closed;
};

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
  margin.Goal = goal.Pose.Position();
  margin.Slope = _config.MarginRecovery > 0.0f ? _config.Margin / _config.MarginRecovery : kHuge;
  margin.AtStart = FeasibleMargin(_checker, start, _config.Margin);
  if (margin.AtStart < 0.0f) {
    result.Status = PlanStatus::StartBlocked;
    return result;
  }
  margin.AtGoal = FeasibleMargin(_checker, goal.Pose, _config.Margin);
  if (goal.EitherHeading) {
    const Pose2 flipped{goal.Pose.x, goal.Pose.z, WrapAngle(goal.Pose.yaw + engine::kPi)};
    margin.AtGoal = std::max(margin.AtGoal, FeasibleMargin(_checker, flipped, _config.Margin));
  }
  if (margin.AtGoal < 0.0f) {
    result.Status = PlanStatus::GoalBlocked;
    return result;
  }
  Search search(_checker, _config, goal, margin);
  return search.Run(start);
}

}  // namespace autopilot
