/*
 * Estimates the remaining distance to a goal by flooding a coarse grid outwards from it. The
 * constructor decides once which coarse cells are open; Compute then fills the costs for one goal,
 * and Cost and Reachable only look them up. Until Compute has succeeded every cell reads as
 * unreached. A new goal needs only another Compute, as the open cells stay valid.
 */
#include "autopilot/holonomic_heuristic.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>
#include <utility>

namespace autopilot {

namespace {

constexpr float kUnreached = std::numeric_limits<float>::max();

}  // namespace

HolonomicHeuristic::HolonomicHeuristic(const DistanceGrid& grid, float clearance, int coarsen) {
  coarsen = std::max(1, coarsen);
  _origin = grid.Origin();
  _cell = grid.CellSize() * coarsen;
  // Rounds up so a partial last column keeps a cell: 10 fine cells at coarsen 3 give 12 / 3 = 4.
  _nx = (grid.Width() + coarsen - 1) / coarsen;
  _nz = (grid.Height() + coarsen - 1) / coarsen;
  _open.assign(static_cast<std::size_t>(_nx) * _nz, 0);
  // Optimistic: an upper bound of a fine cell's clearance decides, so no drivable cell is closed.
  const float slack = grid.CellSize() * 1.41422f;
  for (int iz = 0; iz < grid.Height(); ++iz) {
    for (int ix = 0; ix < grid.Width(); ++ix) {
      if (grid.CellDistance(ix, iz) + slack >= clearance)
        _open[static_cast<std::size_t>(iz / coarsen) * _nx + ix / coarsen] = 1;
    }
  }
  _cost.assign(_open.size(), kUnreached);
}

int HolonomicHeuristic::Index(Vec2 p) const {
  // Floor before the cast matters: -0.4 must become -1 and be rejected, whereas a plain cast would
  // give 0, a cell inside the grid.
  const int ix = static_cast<int>(std::floor((p.x - _origin.x) / _cell));
  const int iz = static_cast<int>(std::floor((p.y - _origin.y) / _cell));
  if (ix < 0 || iz < 0 || ix >= _nx || iz >= _nz) return -1;
  return iz * _nx + ix;
}

bool HolonomicHeuristic::Compute(Vec2 goal) {
  // Costs of an earlier goal must go first, or the smaller old values would block the new flood.
  // They stay cleared when the goal is rejected below.
  std::fill(_cost.begin(), _cost.end(), kUnreached);
  const int start = Index(goal);
  if (start < 0 || !_open[start]) return false;
  using Item = std::pair<float, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
  _cost[start] = 0.0f;
  open.push({0.0f, start});
  const float diagonal = _cell * 1.41421356f;
  static constexpr int kDx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
  static constexpr int kDz[8] = {0, 0, 1, -1, 1, -1, 1, -1};
  while (!open.empty()) {
    const auto [cost, index] = open.top();
    open.pop();
    // The queue cannot lower an entry, so an improved cell is pushed again; its older, dearer
    // entry is dropped here.
    if (cost > _cost[index]) continue;
    const int ix = index % _nx, iz = index / _nx;
    for (int k = 0; k < 8; ++k) {
      const int jx = ix + kDx[k], jz = iz + kDz[k];
      if (jx < 0 || jz < 0 || jx >= _nx || jz >= _nz) continue;
      const int j = jz * _nx + jx;
      if (!_open[j]) continue;
      // The first four offsets are the straight moves, the last four the diagonals, so the order
      // of both tables matters.
      const float next = cost + (k < 4 ? _cell : diagonal);
      if (next < _cost[j]) {
        _cost[j] = next;
        open.push({next, j});
      }
    }
  }
  return true;
}

float HolonomicHeuristic::Cost(Vec2 p) const {
  const int i = Index(p);
  if (i < 0 || _cost[i] == kUnreached) return kUnreached;
  // Cell centres stand for the whole cell: stay below the true distance.
  return std::max(0.0f, _cost[i] - _cell * 1.41421356f);
}

bool HolonomicHeuristic::Reachable(Vec2 p) const {
  const int i = Index(p);
  return i >= 0 && _cost[i] != kUnreached;
}

}  // namespace autopilot
