#include "autopilot/distance_grid.hpp"

#include "autopilot/geometry2d.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace autopilot {

namespace {

constexpr float kFar = 1e20f;

// Exact 1D squared-distance transform of a sampled function (lower envelope of parabolas).
void Transform1D(const float* f, float* d, int n, std::vector<int>& v, std::vector<float>& z) {
  v.resize(n);
  z.resize(n + 1);
  int k = 0;
  v[0] = 0;
  z[0] = -std::numeric_limits<float>::infinity();
  z[1] = std::numeric_limits<float>::infinity();
  for (int q = 1; q < n; ++q) {
    // z[0] is minus infinity, so the loop stops at k == 0 at the latest.
    auto meet = [&](int p) {
      return ((f[q] + static_cast<float>(q) * q) - (f[p] + static_cast<float>(p) * p)) / (2.0f * (q - p));
    };
    float s = meet(v[k]);
    while (s <= z[k]) s = meet(v[--k]);
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = std::numeric_limits<float>::infinity();
  }
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < static_cast<float>(q)) ++k;
    const float dq = static_cast<float>(q - v[k]);
    d[q] = dq * dq + f[v[k]];
  }
}

}  // namespace

DistanceGrid::DistanceGrid(const WorldMap& map, float cellSize) : _cell(std::clamp(cellSize, 0.02f, 1.0f)), _inverseCell(1.0f / _cell) {
  // One ring of cells beyond the drivable area so its edge rasterises like a wall.
  _origin = map.BoundsMin() - Vec2(_cell);
  const Vec2 size = map.BoundsMax() - map.BoundsMin();
  _nx = static_cast<int>(std::ceil(size.x / _cell)) + 2;
  _nz = static_cast<int>(std::ceil(size.y / _cell)) + 2;
  Rasterise(map);
  Transform();
}

int DistanceGrid::CellX(float x) const { return static_cast<int>(std::floor((x - _origin.x) / _cell)); }

int DistanceGrid::CellZ(float z) const { return static_cast<int>(std::floor((z - _origin.y) / _cell)); }

bool DistanceGrid::Occupied(int ix, int iz) const {
  return !Contains(ix, iz) || _occupied[static_cast<std::size_t>(iz) * _nx + ix] != 0;
}

float DistanceGrid::CellDistance(int ix, int iz) const {
  return Contains(ix, iz) ? _distance[static_cast<std::size_t>(iz) * _nx + ix] : 0.0f;
}

float DistanceGrid::ClearanceLowerBound(Vec2 p) const {
  // The query point and the obstacle point each lie within half a diagonal of their cell centres.
  return std::max(0.0f, CellDistanceAt(p) - _cell * 1.41422f);
}

float DistanceGrid::ClearanceUpperBound(Vec2 p) const {
  const int ix = CellX(p.x), iz = CellZ(p.y);
  if (!Contains(ix, iz)) return 0.0f;
  return CellDistanceAt(p) + _cell * 1.41422f;
}

void DistanceGrid::Rasterise(const WorldMap& map) {
  _occupied.assign(static_cast<std::size_t>(_nx) * _nz, 0);
  const float reach = _cell * 0.70711f;
  const Vec2 lo = map.BoundsMin(), hi = map.BoundsMax();
  auto centre = [&](int ix, int iz) { return _origin + Vec2((ix + 0.5f) * _cell, (iz + 0.5f) * _cell); };
  for (int iz = 0; iz < _nz; ++iz) {
    for (int ix = 0; ix < _nx; ++ix) {
      const Vec2 c = centre(ix, iz);
      const float inside = std::min({c.x - lo.x, hi.x - c.x, c.y - lo.y, hi.y - c.y});
      if (inside <= reach) _occupied[static_cast<std::size_t>(iz) * _nx + ix] = 1;
    }
  }
  for (const Obstacle& o : map.Obstacles()) {
    // The polygon's own box, not its bounding disc's: a long thin kerb's disc covers a square.
    Vec2 boxMin = o.Center - Vec2(o.Radius), boxMax = o.Center + Vec2(o.Radius);
    if (!o.IsCircle && !o.Points.empty()) {
      boxMin = boxMax = o.Points.front();
      for (const Vec2& q : o.Points) boxMin = glm::min(boxMin, q), boxMax = glm::max(boxMax, q);
    }
    const int x0 = std::max(0, CellX(boxMin.x - reach));
    const int x1 = std::min(_nx - 1, CellX(boxMax.x + reach));
    const int z0 = std::max(0, CellZ(boxMin.y - reach));
    const int z1 = std::min(_nz - 1, CellZ(boxMax.y + reach));
    const auto near = [&](int ix, int iz) {
      const Vec2 c = centre(ix, iz);
      return (o.IsCircle ? glm::length(c - o.Center) - o.Radius : DistanceToConvexPolygon(c, o.Points)) <= reach;
    };
    // The shape grown by `reach` is convex, so each row meets it in one run of cells: only the
    // cells up to its two ends are measured (a large slab costs its outline, not its area).
    for (int iz = z0; iz <= z1; ++iz) {
      int first = x0, last = x1;
      while (first <= x1 && !near(first, iz)) ++first;
      if (first > x1) continue;
      while (last > first && !near(last, iz)) --last;
      std::fill_n(_occupied.begin() + static_cast<std::ptrdiff_t>(iz) * _nx + first, last - first + 1, 1);
    }
  }
}

void DistanceGrid::Transform() {
  const std::size_t count = static_cast<std::size_t>(_nx) * _nz;
  std::vector<float> sq(count);
  for (std::size_t i = 0; i < count; ++i) sq[i] = _occupied[i] ? 0.0f : kFar;
  std::vector<int> v;
  std::vector<float> z;
  const int longest = std::max(_nx, _nz);
  std::vector<float> in(longest), out(longest);
  for (int ix = 0; ix < _nx; ++ix) {
    for (int iz = 0; iz < _nz; ++iz) in[iz] = sq[static_cast<std::size_t>(iz) * _nx + ix];
    Transform1D(in.data(), out.data(), _nz, v, z);
    for (int iz = 0; iz < _nz; ++iz) sq[static_cast<std::size_t>(iz) * _nx + ix] = out[iz];
  }
  for (int iz = 0; iz < _nz; ++iz) {
    float* row = &sq[static_cast<std::size_t>(iz) * _nx];
    std::copy(row, row + _nx, in.begin());
    Transform1D(in.data(), row, _nx, v, z);
  }
  _distance.resize(count);
  for (std::size_t i = 0; i < count; ++i) _distance[i] = std::sqrt(sq[i]) * _cell;
}

}  // namespace autopilot
