#include "game/vehicle/car_body_mesh.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "game/vehicle/car_layout.hpp"
#include "game/vehicle/mesh_loft.hpp"

using engine::MeshGeometry;
using engine::Vec3;

namespace {
constexpr float kStationStep = 0.25f;  // metres between sections along the body (fine mesh)
constexpr float kCoarseStep = 0.8f;    // and in the coarse one
constexpr int kArchStations = 6;       // sections across each arch's round top (fine mesh)
constexpr int kCoarseArchStations = 3;  // and in the coarse one
constexpr float kStep = 0.004f;        // length of a near-vertical step between two sections

// The radius a polygon of `segments` sides over an arch's half circle needs so that its sides
// clear the circle: every side touches it at most.
float DrawnArchRadius(const CarLayout& g, int segments) { return g.archR / std::cos(engine::kPi / (2.0f * segments)); }

// A quarter ellipse from 0 (t = 0) up to 1 (t = 1): a rounded end seen from the side.
float RoundEnd(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return std::sqrt(1 - (1 - t) * (1 - t));
}

// The body's lines along the car: underside, top and half-width at each station z.
struct BodyLines {
  const CarLook& c;
  const CarLayout& g;
  float archR;  // the arches as drawn: their polygon's sides stay outside the layout's circle

  float Axle(int i) const { return i == 0 ? g.frontAxle : g.rearAxle; }

  // The arch's edge over the wheel at z, or -1 outside both arches.
  float ArchAt(float z) const {
    for (int i = 0; i < 2; ++i) {
      const float dz = std::fabs(z - Axle(i));
      if (dz <= archR) return g.archY + std::sqrt(std::max(0.0f, archR * archR - dz * dz));
    }
    return -1;
  }
  // The top of the wheel tub inside the car at z: the arch, reaching a little past its sides so
  // the cabin floor steps up before the underside does.
  float TubAt(float z) const {
    float top = -1;
    for (int i = 0; i < 2; ++i) {
      const float dz = std::min(std::fabs(z - Axle(i)), archR);
      if (std::fabs(z - Axle(i)) < archR + 0.05f) top = std::max(top, g.archY + std::sqrt(archR * archR - dz * dz));
    }
    return top;
  }
  float Bottom(float z) const {
    // The chin and the tail's underside tuck up towards the ends.
    const float chin = 0.07f * (1 - RoundEnd((g.front - z) / 0.3f)) + 0.05f * (1 - RoundEnd((z - g.rear) / 0.25f));
    return std::max(g.sill + chin, ArchAt(z));
  }
  // The top line: the rounded nose, the bonnet rising to the windscreen, the belt, the rounded tail.
  float Top(float z) const {
    const float noseRun = g.lines.noseRake + 0.08f, bonnetFront = g.front - noseRun;
    const float tailRun = 0.14f;
    float top = g.belt;
    if (z > g.screenBase) {
      const float t = std::clamp((bonnetFront - z) / std::max(0.05f, bonnetFront - g.screenBase), 0.0f, 1.0f);
      top = g.nose + (g.belt - g.nose) * t * (1.5f - 0.5f * t);
    }
    if (g.threeBox && z < g.rearBase) top = g.belt + 0.025f * (g.rearBase - z) / std::max(0.1f, g.rearBase - g.rear);
    if (g.pickup && z < g.rearBase - 0.06f) top = BedTop();
    if (z > bonnetFront) {
      const float foot = g.floor + 0.35f * (g.nose - g.floor);
      top = foot + (g.nose - foot) * RoundEnd((g.front - z) / noseRun);
    }
    if (z < g.rear + tailRun) {
      const float foot = g.floor + 0.45f * (top - g.floor);
      top = foot + (top - foot) * RoundEnd((z - g.rear) / tailRun);
    }
    // Over each arch the wing swells to keep a panel above the wheel.
    for (int i = 0; i < 2; ++i) {
      const float reach = archR + 0.3f, dz = std::fabs(z - Axle(i));
      if (dz < reach) top = std::max(top, g.archY + (archR + 0.05f) * std::sqrt(1 - (dz / reach) * (dz / reach)));
    }
    return top;
  }
  float BedTop() const { return std::max(g.belt - 0.5f, 2 * c.WheelRadius + 0.03f); }
  // Seen from above the corners are rounded, more at the nose than at the tail.
  float HalfWidth(float z) const {
    const float front = std::min(0.35f, 0.45f * (g.front - g.frontAxle)), rear = std::min(0.3f, 0.45f * (g.rearAxle - g.rear));
    const float inFront = std::clamp((z - (g.front - front)) / front, 0.0f, 1.0f);
    const float inRear = std::clamp(((g.rear + rear) - z) / rear, 0.0f, 1.0f);
    return c.Width / 2 - 0.15f * (1 - std::sqrt(1 - inFront * inFront)) - 0.1f * (1 - std::sqrt(1 - inRear * inRear));
  }
};

// A section from its underside yb to its top yt, half-width hw: a rolled-under sill, the flank
// fullest low down, a rounded shoulder and a top crowned by `crown`. With a `well` (the height
// of a floor below yt) the top is hollowed out between the door tops down to that floor: the
// cabin. Coarse sections keep fewer points.
LoftRing Section(float z, float yb, float yt, float hw, float crown, float well, bool coarse) {
  const float h = yt - yb;
  struct P {
    float in, y;  // metres in from the side, height
  };
  std::vector<P> half;
  if (coarse)
    half = {{std::min(0.05f, 0.3f * h), yb}, {0, yb + 0.45f * h}, {0.085f, yt - std::min(0.008f, 0.05f * h)}};
  else
    half = {{std::min(0.05f, 0.3f * h), yb},      {0, yb + 0.45f * h},
            {0.035f, yt - std::min(0.045f, 0.2f * h)}, {0.085f, yt - std::min(0.008f, 0.05f * h)}};
  // Thin sections (over the arches, the roof) draw their edges in by less.
  const float k = std::min(1.0f, h / 0.3f);
  for (P& p : half) p.in = std::min(p.in * k, 0.45f * hw);
  // Across the top: the door's top, the foot of its inner face, halfway to the middle (the
  // coarse section keeps only the foot).
  const float crowned = [&] {
    const float x = hw - std::min(0.11f * k, 0.45f * hw);
    return yt + crown * (1 - (x / hw) * (x / hw));
  }();
  const float wallX = hw - std::min(0.12f * k, 0.47f * hw);
  const auto topAt = [&](float x) { return well > 0 ? well : yt + crown * (1 - (x / hw) * (x / hw)); };
  if (!coarse) half.push_back({std::min(0.11f * k, 0.45f * hw), crowned});
  half.push_back({hw - wallX, topAt(wallX)});
  if (!coarse) half.push_back({hw - 0.5f * wallX, topAt(0.5f * wallX)});
  LoftRing ring;
  for (const P& p : half) ring.push_back({hw - p.in, p.y, z});
  ring.push_back({0, topAt(0), z});
  for (auto p = half.rbegin(); p != half.rend(); ++p) ring.push_back({-(hw - p->in), p->y, z});
  return ring;
}

// Stations from z0 to z1: evenly every `step`, plus the given ones, without near-duplicates.
std::vector<float> Stations(float z0, float z1, float step, std::vector<float> extra) {
  const int n = std::max(1, static_cast<int>(std::ceil((z1 - z0) / step)));
  for (int i = 0; i <= n; ++i) extra.push_back(z0 + (z1 - z0) * i / n);
  std::sort(extra.begin(), extra.end());
  std::vector<float> out;
  for (float z : extra) {
    if (z < z0 - 1e-4f || z > z1 + 1e-4f) continue;
    if (out.empty() || z - out.back() > kStep / 2) out.push_back(z);
  }
  return out;
}

void AddShell(MeshGeometry& m, const CarLook& c, const CarLayout& g, bool coarse) {
  const int archStations = coarse ? kCoarseArchStations : kArchStations;
  const BodyLines lines{c, g, DrawnArchRadius(g, archStations)};
  std::vector<float> extra;
  for (float axle : {g.frontAxle, g.rearAxle}) {
    // Each arch stands on two straight sides: a section at its edge and one just outside (the
    // coarse mesh lets its sides slope out to the next section).
    for (int side : {-1, 1}) {
      extra.push_back(axle + side * lines.archR);
      if (!coarse) extra.push_back(axle + side * (lines.archR + kStep));
    }
    for (int k = 1; k < archStations; ++k) extra.push_back(axle - lines.archR * std::cos(engine::kPi * k / archStations));
  }
  if (g.pickup)
    for (float z : {g.rearBase - 0.06f, g.rearBase - 0.06f + kStep}) extra.push_back(z);
  // The cabin: open down to its floor under the glass, from the windscreen's foot to the tail
  // glass (the cab's back wall on a pickup or a delivery van).
  const float cabinFront = g.screenBase + 0.02f, cabinRear = (g.pickup ? g.rearBase - 0.06f : g.rearBase) + 0.06f;
  extra.push_back(cabinRear);
  extra.push_back(cabinFront);
  if (!coarse)  // the coarse mesh lets the cabin's end walls slope to the next section
    for (float z : {cabinRear + kStep, cabinFront - kStep}) extra.push_back(z);
  std::vector<LoftRing> rings;
  for (float z : Stations(g.rear, g.front, coarse ? kCoarseStep : kStationStep, extra)) {
    const float yb = lines.Bottom(z), yt = std::max(lines.Top(z), yb + 0.06f);
    const bool cabin = z > cabinRear + kStep / 2 && z < cabinFront - kStep / 2;
    const float floor = std::max({g.floor + 0.02f, yb + 0.04f, lines.TubAt(z) + 0.04f});
    rings.push_back(Section(z, yb, yt, lines.HalfWidth(z), 0.025f, cabin && floor < yt - 0.05f ? floor : 0, coarse));
  }
  AddLoft(m, rings);

  if (g.tallVan) return;  // its high roof is part of the load box
  // The roof: crowned across, sagging a little along, its ends rounded over the screens' tops.
  const float z0 = g.rearTop - 0.02f, z1 = g.screenTop + 0.02f, crown = 0.035f;
  const float yb = g.glassTop - 0.03f, hw = g.topWidth / 2 + 0.015f;
  rings.clear();
  const std::vector<float> ends = coarse ? std::vector<float>{z0 + 0.06f, z1 - 0.06f}
                                         : std::vector<float>{z0 + 0.03f, z0 + 0.08f, z1 - 0.08f, z1 - 0.03f};
  for (float z : Stations(z0, z1, coarse ? 0.8f : 0.15f, ends)) {
    const float u = 2 * (z - z0) / (z1 - z0) - 1;
    const float top = c.Height - crown - 0.02f * u * u;
    const float end = RoundEnd(std::min(z - z0, z1 - z) / 0.1f);
    rings.push_back(Section(z, yb, yb + 0.02f + (top - yb - 0.02f) * end, hw, crown * end, 0, coarse));
  }
  AddLoft(m, rings);
}

// A bumper over one overhang: from beyond the body's end back to just short of the arch.
void AddBumper(MeshGeometry& m, const CarLook& c, const CarLayout& g, int end, bool coarse) {
  const BodyLines lines{c, g, DrawnArchRadius(g, kCoarseArchStations)};  // ending where either body's arch does
  const float tip = end > 0 ? g.front + 0.03f : g.rear - 0.03f;
  const float root = end > 0 ? g.frontAxle + lines.archR + 0.01f : g.rearAxle - lines.archR - 0.01f;
  if ((tip - root) * end < 0.1f) return;
  const float yb = g.sill + 0.02f, yt = g.sill + (end > 0 ? 0.25f : 0.23f);
  std::vector<LoftRing> rings;
  const float z0 = std::min(tip, root), z1 = std::max(tip, root);
  for (float z : Stations(z0, z1, coarse ? 0.5f : 0.12f, {tip - end * 0.02f})) {
    const float body = lines.HalfWidth(std::clamp(z, g.rear, g.front)) + 0.015f;
    // The bumper's own corners round off over its last few centimetres.
    const float pull = 0.06f * (1 - RoundEnd(std::fabs(tip - z) / 0.05f));
    rings.push_back(Section(z, yb + pull, yt - pull, body - pull, 0, 0, coarse));
  }
  AddLoft(m, rings);
}

std::shared_ptr<const MeshGeometry> Build(const CarLook& c, bool bumpers) {
  const CarLayout g = CarLayoutOf(c);
  auto fine = std::make_shared<MeshGeometry>();
  auto coarse = std::make_shared<MeshGeometry>();
  for (auto [mesh, isCoarse] : {std::pair{fine.get(), false}, std::pair{coarse.get(), true}}) {
    if (bumpers) {
      AddBumper(*mesh, c, g, 1, isCoarse);
      AddBumper(*mesh, c, g, -1, isCoarse);
    } else {
      AddShell(*mesh, c, g, isCoarse);
    }
    FitBounds(*mesh);
  }
  fine->Coarse = coarse;
  return fine;
}

using ModelKey = std::tuple<int, float, float, float, float, float, float, float, float, float>;
ModelKey KeyOf(const CarLook& c) {
  return {static_cast<int>(c.Style), c.Length, c.Width, c.Height, c.Wheelbase, c.Track, c.WheelRadius,
          c.FrontOverhang, c.RideHeight, c.MaxSteerAngle};
}

std::map<ModelKey, CarBodyMeshes>& Cache() {
  static std::map<ModelKey, CarBodyMeshes> cache;
  return cache;
}
}  // namespace

const CarBodyMeshes& CarBodyMeshesOf(const CarLook& look) {
  auto& cache = Cache();
  const ModelKey key = KeyOf(look);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  return cache[key] = CarBodyMeshes{Build(look, false), Build(look, true)};
}

int CarBodyMeshBuilds() { return static_cast<int>(Cache().size()); }

float CarBodyFaceZ(const CarLook& look, const CarLayout& g, int end, float x, float y) {
  const BodyLines lines{look, g, g.archR};
  const float from = end > 0 ? g.front : g.rear, step = 0.005f;
  // The flank rolls in a little towards the top and the bottom: keep a margin from the side.
  for (float z = from; (z - g.rear) * (g.front - z) >= -1e-4f; z -= end * step)
    if (std::fabs(x) <= lines.HalfWidth(z) - 0.02f && y >= lines.Bottom(z) && y <= lines.Top(z)) return z;
  return from;
}
