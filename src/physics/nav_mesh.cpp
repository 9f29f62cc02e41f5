/*
 * Builds a navigation mesh from flat rectangles and finds routes over it. Build turns the surfaces
 * into triangles, has Recast voxelise them, cut out the obstacles and trace polygons, and loads
 * the result into Detour. FindRoute moves both ends onto the mesh, searches a chain of polygons
 * and pulls it tight into corners. The finished mesh and its query sit in one object that is
 * swapped in as the last act of Build. Searches share that query's working memory, so calls on one
 * mesh must not run at the same time.
 */
#include "physics/nav_mesh.hpp"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace physics {

namespace {

// The one kind of polygon the mesh holds: a drivable one.
constexpr unsigned short kDrivable = 1;
// How far an end of a route may lie from the mesh and still be moved onto it, metres.
constexpr float kSnap[3] = {3.0f, 4.0f, 3.0f};
// Serves both as the node limit of a search and as the length of the path buffer in FindRoute.
constexpr int kMaxPolygons = 2048;
constexpr int kMaxCorners = 256;
constexpr float kCellHeight = 0.2f;
constexpr float kAgentHeight = 2.0f;
constexpr float kAgentClimb = 0.2f;

// The corners run round the rectangle, an order that the triangle split and the obstacle marking
// in Build rely on. Centre (0, 0), size (2, 4) and yaw 0 give (-1, -2), (1, -2), (1, 2), (-1, 2).
std::vector<engine::Vec2> Corners(const NavRect& r) {
  const float a = r.YawDegrees * engine::kDeg2Rad;
  // Local +z runs along (sin a, cos a), local +x along (cos a, -sin a).
  const engine::Vec2 along(std::sin(a), std::cos(a)), across(std::cos(a), -std::sin(a));
  const engine::Vec2 hx = across * (0.5f * r.Size.x), hz = along * (0.5f * r.Size.y);
  return {r.Center - hx - hz, r.Center + hx - hz, r.Center + hx + hz, r.Center - hx + hz};
}

// Frees the Recast build stages however the build ends.
struct BuildStages {
  rcHeightfield* Solid = rcAllocHeightfield();
  rcCompactHeightfield* Compact = rcAllocCompactHeightfield();
  rcContourSet* Contours = rcAllocContourSet();
  rcPolyMesh* Polygons = rcAllocPolyMesh();
  rcPolyMeshDetail* Detail = rcAllocPolyMeshDetail();
  ~BuildStages() {
    rcFreeHeightField(Solid);
    rcFreeCompactHeightfield(Compact);
    rcFreeContourSet(Contours);
    rcFreePolyMesh(Polygons);
    rcFreePolyMeshDetail(Detail);
  }
};

}  // namespace

struct NavMesh::Detour {
  dtNavMesh* Mesh = nullptr;
  dtNavMeshQuery* Query = nullptr;
  int Polygons = 0;
  // The surfaces' height: the voxels hold corners a cell or so above it.
  float Height = 0.0f;
  // The query refers to the mesh, so it goes first. Both calls accept null, which lets Build drop
  // a half-filled object on failure.
  ~Detour() {
    dtFreeNavMeshQuery(Query);
    dtFreeNavMesh(Mesh);
  }
};

NavMesh::NavMesh() = default;
// Defined here, where Detour is a complete type, because the unique_ptr needs that to delete it.
NavMesh::~NavMesh() = default;

bool NavMesh::Ready() const { return _detour != nullptr; }
int NavMesh::PolygonCount() const { return _detour ? _detour->Polygons : 0; }

bool NavMesh::Build(const NavMeshInput& input, std::string& error) {
  if (input.Surfaces.empty()) {
    error = "navigation mesh: no drivable surface";
    return false;
  }
  // Negated comparisons also refuse NaN, which would pass a plain "too small" test.
  if (!(input.CellSize > 0.05f) || !(input.AgentRadius >= 0.0f)) {
    error = "navigation mesh: the cell size must be above 0.05 m and the agent radius not negative";
    return false;
  }
  std::vector<float> verts;
  std::vector<int> tris;
  // x and z start inverted and grow round the corners below. The y range is fixed, from 1 m under
  // the surface to the agent's height above it, and the obstacle cut uses it again.
  float bmin[3] = {std::numeric_limits<float>::max(), input.Height - 1.0f, std::numeric_limits<float>::max()};
  float bmax[3] = {std::numeric_limits<float>::lowest(), input.Height + kAgentHeight, std::numeric_limits<float>::lowest()};
  for (const NavRect& r : input.Surfaces) {
    const int first = static_cast<int>(verts.size() / 3);
    for (const engine::Vec2& c : Corners(r)) {
      verts.insert(verts.end(), {c.x, input.Height, c.y});
      bmin[0] = std::min(bmin[0], c.x), bmin[2] = std::min(bmin[2], c.y);
      bmax[0] = std::max(bmax[0], c.x), bmax[2] = std::max(bmax[2], c.y);
    }
    // Two triangles share the diagonal from corner 0 to corner 2, wound to face up (+y).
    tris.insert(tris.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
  }
  rcConfig cfg{};
  cfg.cs = input.CellSize;
  cfg.ch = kCellHeight;
  cfg.walkableSlopeAngle = 45.0f;
  // Converted to cells: 2.0 / 0.2 gives 10 for the height and 0.2 / 0.2 gives 1 for the climb.
  // Height rounds up and climb down, so rounding errs on the strict side.
  cfg.walkableHeight = static_cast<int>(std::ceil(kAgentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(kAgentClimb / cfg.ch));
  // Rounded up as well: a radius of 1.0 with cells of 0.3 becomes 4 cells, which keeps 1.2 m.
  cfg.walkableRadius = static_cast<int>(std::ceil(input.AgentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Areas count cells. At 0.3 m per cell, isolated regions under 64 cells (5.76 square metres) are
  // dropped, and those under 400 (36 square metres) are merged into a neighbour where possible.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = 6.0f * cfg.cs;
  cfg.detailSampleMaxError = cfg.ch;
  rcVcopy(cfg.bmin, bmin);
  rcVcopy(cfg.bmax, bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext ctx(false);
  BuildStages s;
  // The surfaces are flat by construction, so the triangles are marked walkable directly, without
  // a slope test.
  const std::vector<unsigned char> areas(tris.size() / 3, RC_WALKABLE_AREA);
  // Chained so that the first stage to fail stops the rest, each of which reads what the one
  // before it produced.
  bool ok = s.Solid && s.Compact && s.Contours && s.Polygons && s.Detail &&
            rcCreateHeightfield(&ctx, *s.Solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) &&
            rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(), areas.data(),
                                 static_cast<int>(areas.size()), *s.Solid, cfg.walkableClimb) &&
            rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *s.Solid, *s.Compact);
  if (ok) {
    // Obstacles are cut out of the surface, then the erosion keeps the agent's radius from every edge.
    for (const NavRect& o : input.Obstacles) {
      std::vector<float> poly;
      for (const engine::Vec2& c : Corners(o)) poly.insert(poly.end(), {c.x, input.Height, c.y});
      rcMarkConvexPolyArea(&ctx, poly.data(), 4, bmin[1], bmax[1], RC_NULL_AREA, *s.Compact);
    }
    ok = rcErodeWalkableArea(&ctx, cfg.walkableRadius, *s.Compact) && rcBuildDistanceField(&ctx, *s.Compact) &&
         rcBuildRegions(&ctx, *s.Compact, 0, cfg.minRegionArea, cfg.mergeRegionArea) &&
         rcBuildContours(&ctx, *s.Compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *s.Contours) &&
         rcBuildPolyMesh(&ctx, *s.Contours, cfg.maxVertsPerPoly, *s.Polygons) &&
         rcBuildPolyMeshDetail(&ctx, *s.Polygons, *s.Compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *s.Detail);
  }
  // The order of the test matters: Polygons may be null when ok is false.
  if (!ok || s.Polygons->npolys == 0) {
    error = ok ? "navigation mesh: nothing drivable is left once the obstacles are cut out"
               : "navigation mesh: Recast could not build the mesh";
    return false;
  }
  // FindRoute's filter looks at flags, not areas, so a polygon left at 0 cannot be entered by a
  // route.
  for (int i = 0; i < s.Polygons->npolys; ++i) s.Polygons->flags[i] = s.Polygons->areas[i] == RC_WALKABLE_AREA ? kDrivable : 0;

  dtNavMeshCreateParams params{};
  params.verts = s.Polygons->verts;
  params.vertCount = s.Polygons->nverts;
  params.polys = s.Polygons->polys;
  params.polyAreas = s.Polygons->areas;
  params.polyFlags = s.Polygons->flags;
  params.polyCount = s.Polygons->npolys;
  params.nvp = s.Polygons->nvp;
  params.detailMeshes = s.Detail->meshes;
  params.detailVerts = s.Detail->verts;
  params.detailVertsCount = s.Detail->nverts;
  params.detailTris = s.Detail->tris;
  params.detailTriCount = s.Detail->ntris;
  // Detour takes the agent's sizes in metres, unlike the cell counts in cfg.
  params.walkableHeight = kAgentHeight;
  params.walkableRadius = input.AgentRadius;
  params.walkableClimb = kAgentClimb;
  rcVcopy(params.bmin, s.Polygons->bmin);
  rcVcopy(params.bmax, s.Polygons->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    error = "navigation mesh: Detour could not take the mesh (too many vertices for one tile?)";
    return false;
  }
  auto detour = std::make_unique<Detour>();
  detour->Mesh = dtAllocNavMesh();
  detour->Query = dtAllocNavMeshQuery();
  // DT_TILE_FREE_DATA passes the buffer to the mesh once init succeeds; until then it belongs to
  // this function, which frees it on failure.
  if (!detour->Mesh || dtStatusFailed(detour->Mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    error = "navigation mesh: Detour could not load the mesh";
    return false;
  }
  if (!detour->Query || dtStatusFailed(detour->Query->init(detour->Mesh, kMaxPolygons))) {
    error = "navigation mesh: Detour could not start a query";
    return false;
  }
  detour->Polygons = s.Polygons->npolys;
  detour->Height = input.Height;
  _detour = std::move(detour);
  return true;
}

std::vector<engine::Vec3> NavMesh::FindRoute(const engine::Vec3& from, const engine::Vec3& to) const {
  if (!_detour) return {};
  dtQueryFilter filter;
  filter.setIncludeFlags(kDrivable);
  filter.setExcludeFlags(0);
  dtNavMeshQuery& q = *_detour->Query;
  dtPolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  const float a[3] = {from.x, from.y, from.z}, b[3] = {to.x, to.y, to.z};
  // The call also succeeds when no polygon lies within kSnap, leaving the reference 0, so both are
  // tested.
  if (dtStatusFailed(q.findNearestPoly(a, kSnap, &filter, &startRef, start)) || !startRef) return {};
  if (dtStatusFailed(q.findNearestPoly(b, kSnap, &filter, &endRef, end)) || !endRef) return {};
  dtPolyRef path[kMaxPolygons];
  int count = 0;
  if (dtStatusFailed(q.findPath(startRef, endRef, start, end, &filter, path, &count, kMaxPolygons)) || count == 0)
    return {};
  // A route that stops short of the end (the parts do not join) is no route.
  if (path[count - 1] != endRef) return {};
  float corners[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  dtPolyRef refs[kMaxCorners];
  int cornerCount = 0;
  if (dtStatusFailed(q.findStraightPath(start, end, path, count, corners, flags, refs, &cornerCount, kMaxCorners)))
    return {};
  std::vector<engine::Vec3> route;
  route.reserve(static_cast<std::size_t>(cornerCount));
  for (int i = 0; i < cornerCount; ++i) route.emplace_back(corners[3 * i], _detour->Height, corners[3 * i + 2]);
  return route;
}

}  // namespace physics
