#pragma once
#include "autopilot/world_map.hpp"

#include <vector>

namespace autopilot {

/// Occupancy raster of a WorldMap with a Euclidean distance transform, for fast clearance bounds.
/// A cell is occupied when its centre lies within half a cell diagonal of an obstacle or of the
/// outside of the drivable area, so every blocked point lies in an occupied cell.
class DistanceGrid {
public:
  /// Rasterises `map` into square cells of `cellSize` metres (clamped to 0.02..1 m).
  DistanceGrid(const WorldMap& map, float cellSize = 0.1f);

  /// Edge of one cell, metres.
  float CellSize() const { return _cell; }
  /// Number of cells along x.
  int Width() const { return _nx; }
  /// Number of cells along z.
  int Height() const { return _nz; }
  /// Position (x, z) of the lower corner of cell (0, 0), metres.
  Vec2 Origin() const { return _origin; }
  /// Whether cell (ix, iz) is inside the grid.
  bool Contains(int ix, int iz) const { return ix >= 0 && iz >= 0 && ix < _nx && iz < _nz; }
  /// Cell column of x, metres (may lie outside the grid).
  int CellX(float x) const;
  /// Cell row of z, metres (may lie outside the grid).
  int CellZ(float z) const;
  /// Whether cell (ix, iz) is occupied; cells outside the grid are.
  bool Occupied(int ix, int iz) const;
  /// Distance in metres from the centre of cell (ix, iz) to the nearest occupied cell centre.
  float CellDistance(int ix, int iz) const;
  /// Distance of the cell holding `p` (0 outside the grid): within one cell diagonal of the truth.
  float CellDistanceAt(Vec2 p) const {
    const float fx = (p.x - _origin.x) * _inverseCell, fz = (p.y - _origin.y) * _inverseCell;
    if (!(fx >= 0.0f && fz >= 0.0f)) return 0.0f;
    const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
    if (ix >= _nx || iz >= _nz) return 0.0f;
    return _distance[static_cast<std::size_t>(iz) * _nx + ix];
  }
  /// A distance in metres no larger than the true distance from `p` to the nearest obstacle.
  float ClearanceLowerBound(Vec2 p) const;
  /// A distance in metres no smaller than the true distance from `p` to the nearest obstacle.
  float ClearanceUpperBound(Vec2 p) const;

private:
  void Rasterise(const WorldMap& map);
  void Transform();

  float _cell;
  float _inverseCell;
  Vec2 _origin;
  int _nx = 0;
  int _nz = 0;
  std::vector<unsigned char> _occupied;
  std::vector<float> _distance;
};

}  // namespace autopilot
