/*
 * Gives a built level its drawn parts, for ground, bays, obstacles, markings and props, then adds
 * a sun and the weather. AddLevelVisuals walks the object tree once and pairs entry i of each
 * definition list with child i of its group, so the tree must keep the definition's order. Bays
 * are the exception: they are drawn from the LevelShape descriptors on their child objects. Parts
 * are placed in their object's own frame through Part, or Paint for flat ones. Bay paint is also
 * listed in a LevelPaint, which keeps its colour in step with the shape after the build.
 */
#include "game/modes/level_visuals.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/game_object.hpp"
#include "engine/shape_renderer.hpp"
#include "game/modes/level_lighting.hpp"
#include "game/modes/level_paint.hpp"
#include "game/modes/level_shape.hpp"
#include "game/modes/level_weather.hpp"
#include "game/vehicle/car_catalogue_look.hpp"
#include "game/vehicle/car_look.hpp"

using engine::GameObject;
using engine::ShapeRenderer;
using engine::Vec3;
using engine::Vec4;
using Kind = ShapeRenderer::Kind;

namespace {
/// Lift of the painted parts above their surface, metres; higher than the ground's top so paint
/// never flickers with it, and the fill lies under the outline.
constexpr float kLineLift = 0.012f, kFillLift = 0.008f;
/// Share of the bay colour's alpha the fill takes: the asphalt shows through it.
constexpr float kFillAlpha = 0.5f;
/// Self-lit share of bay paint: the bay to park in stays readable on night levels.
constexpr float kPaintGlow = 0.35f;

const Vec4 kConcrete{0.62f, 0.62f, 0.6f, 1.0f};
const Vec4 kDarkGrey{0.2f, 0.21f, 0.23f, 1.0f};
const Vec4 kWhite{0.95f, 0.95f, 0.93f, 1.0f};
const Vec4 kRed{0.8f, 0.12f, 0.1f, 1.0f};
const Vec4 kYellow{0.95f, 0.78f, 0.1f, 1.0f};
const Vec4 kLeaf{0.2f, 0.45f, 0.18f, 1.0f};
const Vec4 kBark{0.35f, 0.24f, 0.15f, 1.0f};
const Vec4 kSoil{0.3f, 0.22f, 0.15f, 1.0f};

// Position is local to the parent, size is the full extent and yaw is in degrees about the
// vertical axis. The renderer is returned so that callers can change its material or shadows.
ShapeRenderer* Part(GameObject* parent, const std::string& name, Kind kind, const Vec3& pos, const Vec3& size,
                    const Vec4& color, float emissive = 0.0f, float yaw = 0.0f) {
  ShapeRenderer* r = engine::AddShape(parent, name, kind, pos, size, color, emissive);
  if (yaw != 0.0f) r->transform().SetLocalEulerAngles(Vec3(0.0f, yaw, 0.0f));
  return r;
}

/// A flat part lying on the surface: no shadow of its own.
ShapeRenderer* Paint(GameObject* parent, const std::string& name, const Vec3& pos, float width, float length,
                     const Vec4& color, float emissive, float yaw = 0.0f) {
  ShapeRenderer* r = Part(parent, name, Kind::Plane, pos, Vec3(width, 1.0f, length), color, emissive, yaw);
  r->CastShadows = false;
  r->Surface = ShapeRenderer::Material::Paint;
  return r;
}

// A name not listed here, the empty one included, counts as asphalt. SurfaceColor falls back the
// same way, so a new surface needs a line in both.
ShapeRenderer::Material SurfaceMaterial(const std::string& surface) {
  if (surface == "Concrete" || surface == "Paving") return ShapeRenderer::Material::Concrete;
  if (surface == "Grass") return ShapeRenderer::Material::Grass;
  return ShapeRenderer::Material::Asphalt;
}

/// Every shape under `o` made of `m`.
void MadeOf(GameObject* o, ShapeRenderer::Material m) {
  // Reaches only shapes that already exist, so it has to be called after the parts are added, and
  // it overwrites a material set on one of them earlier.
  for (ShapeRenderer* r : o->GetComponentsInChildren<ShapeRenderer>()) r->Surface = m;
}

Vec4 SurfaceColor(const std::string& surface) {
  if (surface == "Concrete") return {0.5f, 0.5f, 0.49f, 1.0f};
  if (surface == "Paving") return {0.47f, 0.41f, 0.37f, 1.0f};
  if (surface == "Grass") return {0.24f, 0.42f, 0.2f, 1.0f};
  return {0.2f, 0.21f, 0.23f, 1.0f};  // asphalt
}

/// A painted arrow pointing along local +z in a width × length box: a shaft and a chevron head.
std::vector<ShapeRenderer*> ArrowParts(GameObject* parent, const Vec3& center, float width, float length,
                                       const Vec4& color, float emissive) {
  // The stroke is 16% of the width, but at least 8 cm, which takes over below a width of 0.5 m.
  // For a 1 × 2 m arrow the stroke is 0.16 m, the shaft 1.2 m and the head 0.9 m long. Shaft and
  // head together make 105% of the length, so they overlap and leave no gap.
  const float line = std::max(0.08f, width * 0.16f);
  const float shaft = length * 0.6f;
  std::vector<ShapeRenderer*> out;
  out.push_back(Paint(parent, "Shaft", center + Vec3(0.0f, 0.0f, -length / 2 + shaft / 2), line, shaft, color, emissive));
  // Each side of the head runs from the tip back to one rear corner of the head.
  const float headLength = length * 0.45f;
  // Half the width and the head's length are the legs of a right triangle whose hypotenuse is one
  // side of the head. In the 1 × 2 m arrow that is about 1.03 m, turned 29 degrees from the
  // arrow's axis.
  const float side = std::sqrt(headLength * headLength + width * width / 4);
  const float angle = std::atan2(width / 2, headLength) * engine::kRad2Deg;
  const Vec3 tip = center + Vec3(0.0f, 0.0f, length / 2);
  for (int s : {-1, 1}) {
    const Vec3 mid = tip + Vec3(s * width / 4, 0.0f, -headLength / 2);
    // The left strip has to lean towards +x on its way to the tip, which is a positive yaw; the
    // minus sign gives each side the turn opposite to its position.
    out.push_back(Paint(parent, s < 0 ? "HeadL" : "HeadR", mid, line, side, color, emissive, -s * angle));
  }
  return out;
}

// The new LevelPaint has no parts yet, so it colours nothing until Follow lists renderers in it.
LevelPaint* PaintFollowing(GameObject* o, LevelShape* shape) {
  auto* paint = o->AddComponent<LevelPaint>();
  paint->Shape = shape->GetHandle<LevelShape>();
  return paint;
}

void Follow(LevelPaint* paint, ShapeRenderer* r, float alpha = 1.0f) {
  paint->Parts.push_back({r->GetHandle<ShapeRenderer>(), alpha});
}

// The three children are handled independently, so a bay lacking one of them, or its LevelShape,
// still gets the others.
void BayVisuals(GameObject* bay) {
  if (GameObject* o = bay->Find("ParkingRenderer"))
    if (auto* s = o->GetComponent<LevelShape>()) {
      LevelPaint* paint = PaintFollowing(o, s);
      const float w = s->Size.x, l = s->Size.z, lw = s->LineWidth;
      const Vec3 c = s->Center;
      const float y = kLineLift;
      // The shape's own height is ignored in favour of the fixed lift. The fill starts with the
      // full alpha; its fainter share is applied when LevelPaint first runs.
      ShapeRenderer* fill = Paint(o, "Fill", Vec3(c.x, kFillLift, c.z), w, l, s->Color, kPaintGlow);
      fill->Surface = ShapeRenderer::Material::Plain;  // the bay to park in stays one clear colour
      Follow(paint, fill, kFillAlpha);
      // The border stays within the bay's size. For a 2.5 × 5 m bay with 0.12 m lines, the side
      // lines sit at x = ±1.19 and run the full 5 m; the cross lines sit at z = ±2.44 and are only
      // 2.26 m long. Shortening them keeps the corners from being painted twice, which would show
      // with translucent paint.
      for (int side : {-1, 1}) {
        Follow(paint, Paint(o, side < 0 ? "LineLeft" : "LineRight", Vec3(c.x + side * (w - lw) / 2, y, c.z), lw, l,
                            s->Color, kPaintGlow));
        Follow(paint, Paint(o, side < 0 ? "LineBack" : "LineFront", Vec3(c.x, y, c.z + side * (l - lw) / 2), w - 2 * lw,
                            lw, s->Color, kPaintGlow));
      }
    }
  if (GameObject* o = bay->Find("ArrowRenderer"))
    if (auto* s = o->GetComponent<LevelShape>()) {
      LevelPaint* paint = PaintFollowing(o, s);
      for (ShapeRenderer* r : ArrowParts(o, Vec3(s->Center.x, kLineLift, s->Center.z), s->Size.x, s->Size.z, s->Color,
                                         kPaintGlow))
        Follow(paint, r);
    }
  if (GameObject* o = bay->Find("Arrow"))
    if (auto* s = o->GetComponent<LevelShape>()) {
      // The guiding arrow floats above the bay, glowing, so it is seen from the whole level.
      LevelPaint* paint = PaintFollowing(o, s);
      // The height goes on a child object, so the Arrow object itself stays where the level put
      // it.
      GameObject* lift = GameObject::Create("Floating", o);
      lift->transform().localPosition = Vec3(0.0f, 1.6f, 0.0f);
      for (ShapeRenderer* r : ArrowParts(lift, Vec3(0.0f), s->Size.x, s->Size.z, s->Color, 0.6f)) {
        // ArrowParts returns flat planes; as boxes at least 5 cm thick they can also be seen from
        // the side.
        r->Shape = Kind::Box;
        r->Size.y = std::max(0.05f, s->Size.y);
        Follow(paint, r);
      }
    }
}

// Splits the box along x into whole stripes of equal width, as near to the wanted width as fits: 3
// m at 0.8 m gives 3.75, rounded to 4 stripes of 0.75 m. A box shorter than half a stripe still
// gets one, and the first stripe has colour a.
void StripedBox(GameObject* o, const Vec3& size, const Vec3& center, const Vec4& a, const Vec4& b, float stripe) {
  const int n = std::max(1, static_cast<int>(std::round(size.x / stripe)));
  const float w = size.x / n;
  for (int i = 0; i < n; ++i)
    Part(o, "Stripe_" + std::to_string(i), Kind::Box, center + Vec3(-size.x / 2 + w * (i + 0.5f), 0.0f, 0.0f),
         Vec3(w, size.y, size.z), i % 2 ? b : a);
}

void ObstacleVisuals(GameObject* o, const LevelObstacle& ob) {
  const Vec3 size = ob.Size;
  // An obstacle's origin is on its base, so a body of full height is centred half its height up.
  const Vec3 mid(0.0f, size.y / 2, 0.0f);
  switch (ob.Kind) {
    case ObstacleKind::Wall:
    case ObstacleKind::GarageWall:
      Part(o, "Body", Kind::Box, mid, size, ob.Color);
      // The cap is 6 cm thick with its underside on the wall's top, and juts out 3 cm on each
      // side.
      Part(o, "Cap", Kind::Box, Vec3(0.0f, size.y + 0.03f, 0.0f), Vec3(size.x + 0.06f, 0.06f, size.z + 0.06f),
           ob.Color * Vec4(0.8f, 0.8f, 0.8f, 1.0f));
      MadeOf(o, ShapeRenderer::Material::Concrete);
      break;
    case ObstacleKind::Kerb:
      StripedBox(o, size, mid, kWhite, kRed, 0.8f);
      MadeOf(o, ShapeRenderer::Material::Concrete);
      break;
    case ObstacleKind::Barrier:
      // The striped beam fills from 60.5% to 95.5% of the barrier's height. The posts below are no
      // deeper than the barrier itself, so they don't stick out of a thin one.
      StripedBox(o, Vec3(size.x, size.y * 0.35f, size.z), Vec3(0.0f, size.y * 0.78f, 0.0f), kWhite, kRed, 0.5f);
      for (int s : {-1, 1})
        Part(o, s < 0 ? "PostL" : "PostR", Kind::Box, Vec3(s * (size.x / 2 - 0.05f), size.y * 0.3f, 0.0f),
             Vec3(0.1f, size.y * 0.6f, std::min(size.z, 0.1f)), kDarkGrey);
      break;
    case ObstacleKind::Cone:
      Part(o, "Base", Kind::Box, Vec3(0.0f, 0.02f, 0.0f), Vec3(size.x * 1.1f, 0.04f, size.x * 1.1f), ob.Color);
      Part(o, "Cone", Kind::Cone, mid, size, ob.Color);
      Part(o, "Band", Kind::Cylinder, Vec3(0.0f, size.y * 0.55f, 0.0f), Vec3(size.x * 0.5f, size.y * 0.12f, size.x * 0.5f),
           kWhite, 0.2f);
      break;
    case ObstacleKind::Pillar:
      Part(o, "Body", Kind::Box, mid, size, ob.Color)->Surface = ShapeRenderer::Material::Concrete;
      // The band covers the lowest 0.8 m whatever the pillar's height, and stands 1 cm proud of
      // each side so that its faces don't coincide with the body's.
      Part(o, "Band", Kind::Box, Vec3(0.0f, 0.4f, 0.0f), Vec3(size.x + 0.02f, 0.8f, size.z + 0.02f), kYellow, 0.1f);
      break;
    case ObstacleKind::Planter:
      Part(o, "Box", Kind::Box, mid, size, ob.Color);
      Part(o, "Soil", Kind::Box, Vec3(0.0f, size.y + 0.01f, 0.0f), Vec3(size.x * 0.9f, 0.02f, size.z * 0.9f), kSoil);
      {
        // Three bushes along the planter's longer side.
        const Vec3 step = size.x >= size.z ? Vec3(size.x / 3, 0.0f, 0.0f) : Vec3(0.0f, 0.0f, size.z / 3);
        // The shorter side sets the bush's diameter. A 3 × 1 m planter gets 0.9 m bushes at x =
        // -1, 0 and 1, each sunk slightly below the rim because its centre is raised by less than
        // its half height.
        const float d = std::min(size.x, size.z) * 0.9f;
        for (int i = -1; i <= 1; ++i)
          Part(o, "Bush_" + std::to_string(i + 1), Kind::Sphere, Vec3(0.0f, size.y + d * 0.35f, 0.0f) + step * float(i),
               Vec3(d, d * 0.8f, d), kLeaf);
      }
      break;
    case ObstacleKind::ParkedCar:
      AddSizedCarLook(o, ob.CarModel, size, ob.Color);
      break;
    case ObstacleKind::Ramp: {
      // The renderer's wedge is high at its -z end; the ramp rises towards +z.
      ShapeRenderer* r = Part(o, "Slope", Kind::Wedge, mid, size, ob.Color, 0.0f, 180.0f);
      r->CastShadows = false;
      break;
    }
    case ObstacleKind::Deck:
      Part(o, "Slab", Kind::Box, mid, size, ob.Color);
      break;
  }
}

void MarkingVisuals(GameObject* o, const LevelMarking& m) {
  switch (m.Kind) {
    // A marking's size is flat: its y is the length along local z, not a height.
    case MarkingKind::Line: Paint(o, "Paint", Vec3(0.0f, kLineLift, 0.0f), m.Size.x, m.Size.y, m.Color, 0.15f); break;
    case MarkingKind::Arrow: ArrowParts(o, Vec3(0.0f, kLineLift, 0.0f), m.Size.x, m.Size.y, m.Color, 0.15f); break;
    // Letters are not among the renderer's primitives; the text stays in the descriptor.
    case MarkingKind::Text: break;
  }
}

void PropVisuals(GameObject* o, const LevelProp& p, bool night) {
  const Vec3 size = p.Size;
  switch (p.Kind) {
    case PropKind::Lamp: {
      // The arm and head below have fixed sizes, and only their height follows the prop; the pole
      // is half the prop's width but at least 12 cm thick.
      const float pole = std::max(0.12f, size.x * 0.5f);
      Part(o, "Pole", Kind::Cylinder, Vec3(0.0f, size.y / 2, 0.0f), Vec3(pole, size.y, pole), kDarkGrey)->Surface =
          ShapeRenderer::Material::Metal;
      Part(o, "Arm", Kind::Box, Vec3(0.0f, size.y - 0.05f, 0.5f), Vec3(0.1f, 0.1f, 1.0f), kDarkGrey)->Surface =
          ShapeRenderer::Material::Metal;
      Part(o, "Head", Kind::Box, Vec3(0.0f, size.y - 0.12f, 0.95f), Vec3(0.35f, 0.12f, 0.5f), Vec4(1.0f, 0.95f, 0.8f, 1.0f),
           night ? 1.0f : 0.2f);
      // By day the lamp has only a faintly lit head. At night the light is hung 2 cm below the
      // underside of that head, outside its box, with a range of three times the lamp's height: 15
      // m for a 5 m lamp.
      if (night) {
        GameObject* spot = GameObject::Create("LampLight", o);
        spot->transform().localPosition = Vec3(0.0f, size.y - 0.2f, 0.95f);
        spot->transform().SetLocalEulerAngles(Vec3(90.0f, 0.0f, 0.0f));  // pointing down
        auto* light = spot->AddComponent<engine::Light>();
        light->Type = engine::Light::Kind::Spot;
        light->Color = Vec3(1.0f, 0.88f, 0.65f);
        light->Intensity = 1.6f;
        light->Range = size.y * 3.0f;
        light->SpotAngle = 110.0f;
      }
      break;
    }
    case PropKind::Tree: {
      const float trunk = std::max(0.15f, size.x * 0.12f);
      // The trunk ends at 60% of the height while the crown starts at 37%, so the trunk's top is
      // hidden inside it.
      Part(o, "Trunk", Kind::Cylinder, Vec3(0.0f, size.y * 0.3f, 0.0f), Vec3(trunk, size.y * 0.6f, trunk), kBark);
      Part(o, "Crown", Kind::Sphere, Vec3(0.0f, size.y * 0.68f, 0.0f), Vec3(size.x, size.y * 0.62f, size.z), kLeaf);
      break;
    }
    case PropKind::Sign: {
      Part(o, "Post", Kind::Cylinder, Vec3(0.0f, size.y * 0.4f, 0.0f), Vec3(0.08f, size.y * 0.8f, 0.08f), kDarkGrey);
      // The board spans 66% to 98% of the height and so overlaps the post, which ends at 80%.
      // Narrow signs still get a board 0.6 m wide.
      Part(o, "Board", Kind::Box, Vec3(0.0f, size.y * 0.82f, 0.0f), Vec3(std::max(size.x, 0.6f), size.y * 0.32f, 0.05f),
           Vec4(0.1f, 0.35f, 0.8f, 1.0f), 0.15f);
      break;
    }
    case PropKind::Bush: Part(o, "Leaves", Kind::Sphere, Vec3(0.0f, size.y / 2, 0.0f), size, kLeaf); break;
    // Street furniture faces its local +z (the street): the bench's back and the shelter's back wall
    // stand at -z.
    case PropKind::Bench: {
      const Vec4 wood{0.55f, 0.36f, 0.2f, 1.0f};
      // Only width and depth follow the prop's size; the heights are fixed in metres, so Size.y
      // has no effect on a bench.
      Part(o, "Seat", Kind::Box, Vec3(0.0f, 0.45f, 0.05f), Vec3(size.x, 0.06f, size.z * 0.7f), wood);
      Part(o, "Back", Kind::Box, Vec3(0.0f, 0.7f, -0.5f * size.z + 0.05f), Vec3(size.x, 0.35f, 0.05f), wood);
      for (float side : {-1.0f, 1.0f})
        Part(o, "Leg", Kind::Box, Vec3(side * 0.45f * size.x, 0.22f, 0.0f), Vec3(0.06f, 0.44f, size.z * 0.7f), kDarkGrey);
      break;
    }
    case PropKind::Bin:
      Part(o, "Body", Kind::Cylinder, Vec3(0.0f, size.y / 2, 0.0f), size, Vec4(0.15f, 0.35f, 0.2f, 1.0f));
      Part(o, "Lid", Kind::Cylinder, Vec3(0.0f, size.y + 0.02f, 0.0f), Vec3(size.x * 1.08f, 0.05f, size.z * 1.08f), kDarkGrey);
      break;
    case PropKind::BusStop: {
      const Vec4 glass{0.7f, 0.82f, 0.88f, 1.0f};
      Part(o, "Roof", Kind::Box, Vec3(0.0f, size.y - 0.05f, 0.0f), Vec3(size.x, 0.1f, size.z), kDarkGrey);
      // The glass is 0.3 m shorter than the shelter and centred, which leaves 15 cm open at the
      // ground. The posts that follow are as deep as the shelter and flush with the roof's ends,
      // so they form its side walls.
      Part(o, "BackWall", Kind::Box, Vec3(0.0f, size.y / 2, -0.5f * size.z + 0.03f), Vec3(size.x, size.y - 0.3f, 0.04f), glass);
      for (float side : {-1.0f, 1.0f})
        Part(o, "Post", Kind::Box, Vec3(side * 0.5f * (size.x - 0.08f), size.y / 2, 0.0f), Vec3(0.08f, size.y, size.z), kDarkGrey);
      Part(o, "Seat", Kind::Box, Vec3(0.0f, 0.45f, -0.25f * size.z), Vec3(size.x * 0.6f, 0.06f, 0.35f), kDarkGrey);
      Part(o, "Board", Kind::Box, Vec3(0.0f, size.y - 0.35f, 0.5f * size.z - 0.02f), Vec3(size.x * 0.5f, 0.3f, 0.04f),
           Vec4(0.95f, 0.78f, 0.1f, 1.0f), 0.2f);
      break;
    }
    case PropKind::Hydrant:
      Part(o, "Body", Kind::Cylinder, Vec3(0.0f, size.y * 0.4f, 0.0f), Vec3(size.x, size.y * 0.8f, size.z), kRed);
      // The cap's sphere reaches from 70% to 100% of the height; its lower half sinks into the
      // body and leaves a dome.
      Part(o, "Cap", Kind::Sphere, Vec3(0.0f, size.y * 0.85f, 0.0f), Vec3(size.x * 0.9f, size.y * 0.3f, size.z * 0.9f), kRed);
      Part(o, "Nozzles", Kind::Box, Vec3(0.0f, size.y * 0.55f, 0.0f), Vec3(size.x * 1.6f, 0.1f, 0.1f), kRed);
      break;
  }
}

/// Child `i` of the named group, when the group has that many.
GameObject* GroupChild(GameObject* root, const char* group, std::size_t i) {
  // A missing group and a group with too few children both give nullptr, and the callers then skip
  // that entry.
  GameObject* g = root->Find(group);
  return g && i < g->ChildCount() ? g->Child(i) : nullptr;
}
}  // namespace

// Works on its own copy of the model's look, so the level's size and colour don't alter the
// catalogue. Wheels are placed in proportion to the given size: a car 4.5 m long gets a wheelbase
// of 2.7 m.
void AddSizedCarLook(GameObject* parent, int model, const Vec3& size, const Vec4& color) {
  CarLook look = CarLookForId(model);
  look.Length = size.z;
  look.Width = size.x;
  look.Height = size.y;
  look.Wheelbase = size.z * 0.6f;
  look.Track = size.x * 0.86f;
  look.BodyColor = color;
  BuildCarLook(look, GameObject::Create("Look", parent));
}

void AddLevelVisuals(GameObject* root) {
  // Without a root or its LevelInfo nothing is added, not even the sun.
  auto* info = root ? root->GetComponent<LevelInfo>() : nullptr;
  if (!info) return;
  const LevelDefinition& level = info->Data;

  if (GameObject* ground = root->Find("Ground"))
    if (auto* s = ground->GetComponent<LevelShape>()) {
      ShapeRenderer* r = Part(ground, "Surface", Kind::Box, s->Center, s->Size, SurfaceColor(s->Surface));
      r->CastShadows = false;
      r->Surface = SurfaceMaterial(s->Surface);
    }
  if (GameObject* bays = root->Find("Bays"))
    for (const auto& bay : bays->Children()) BayVisuals(bay.get());
  for (std::size_t i = 0; i < level.Obstacles.size(); ++i)
    if (GameObject* o = GroupChild(root, "Obstacles", i)) ObstacleVisuals(o, level.Obstacles[i]);
  for (std::size_t i = 0; i < level.Markings.size(); ++i)
    if (GameObject* o = GroupChild(root, "Markings", i)) MarkingVisuals(o, level.Markings[i]);
  for (std::size_t i = 0; i < level.Props.size(); ++i)
    if (GameObject* o = GroupChild(root, "Props", i)) PropVisuals(o, level.Props[i], level.IsNight);

  // LevelLighting::TurnNight finds the sun by exactly this name, so renaming it would leave night
  // levels sunlit. The sun is created lit on night levels too; here IsNight affects only the
  // props.
  GameObject* sun = GameObject::Create("Directional Light", root);
  sun->transform().SetLocalEulerAngles(Vec3(50.0f, -30.0f, 0.0f));
  sun->AddComponent<engine::Light>()->Intensity = 1.1f;
  sun->AddComponent<LevelLighting>();
  root->AddComponent<LevelWeather>();
}
